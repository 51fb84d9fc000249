// Divides an integer by zero after the algebra library has been initialised
// and used: the program must end with SIGFPE, as any program does.
#include "calc/jtalgebrasystem1.h"

int main()
{
    QString answer;
    CAS.Simplify(QStringLiteral("x+x"), answer);
    volatile int numerator = 7;
    volatile int zero = 0;
    volatile int quotient = numerator / zero;
    (void)quotient;
    return 0;
}
