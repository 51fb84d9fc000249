// The constant substitution of the equation model: variables named a, b, c,
// d and m become the values of the set's constants.

#include "calc/jtconstantset.h"
#include "foundation/jtc.h"
#include "model/jtequation6.h"
#include "model/jtetoken.h"
#include "model/jtetokenfactory.h"

#include <cmath>

namespace {

// Walks one token row, and its nested lists down to JTE_MAX_NESTING_DEPTH, replacing constant
// variables with number tokens made by factory.
void substitute(JTETokenList& row, JTConstantSet* constants, JTETokenFactory* factory, int depth)
{
    static const QString letters = QStringLiteral("abcdm");
    for (int i = 0; i < row.Count(); ++i) {
        JTEToken* token = row.tokens.at(i);
        // Only a variable's first character decides: "a" gives index 0, "m" gives 4, and "ab"
        // counts as a. Without a factory nothing is replaced, but the walk still goes on.
        const int index = token->type == TK_VARIABLE && factory && !token->text.isEmpty()
                              ? letters.indexOf(token->text.at(0))
                              : -1;
        if (index >= 0) {
            JTConstant* constant = constants->constants[index];
            double value = constant->value();
            // The flag is set on every match, and the token is replaced only when the flag was
            // already set before this match.
            const bool wasSet = constant->substitute;
            constant->substitute = true;
            // A value that does not read puts nothing in.
            if (wasSet && std::isfinite(value) && value != JTErrorValue) {
                // A negative value after a plus folds into it: "x + a" with a = -2 becomes "x -
                // 2". Elsewhere the negative number goes in as it is.
                if (value < 0 && i > 0 && row.TokenAt(i - 1) == TK_ADD) {
                    row.GetAt(i - 1)->Retype(TK_SUBTRACT, QString());
                    value = -value;
                }
                JTEToken* number = factory->Create(TK_NUMBER);
                number->text = JTC(value, -1);
                row.SetAt(i, number);
                token = number;
            }
        }
        // After a replacement the walk goes into the new number token's lists, not the variable's.
        if (depth < JTE_MAX_NESTING_DEPTH)
            for (JTETokenList* child : {&token->list1, &token->list2, token->existingList3()})
                if (child && !child->IsEmpty())
                    substitute(*child, constants, factory, depth + 1);
    }
}

} // namespace

void JTETokenList::Substitute(JTConstantSet* constants, JTETokenFactory* factory)
{
    if (constants)
        substitute(*this, constants, factory, 0);
}

int JTEquation6::Substitute(JTConstantSet* constants)
{
    root.Substitute(constants, &factory);
    // Always 0, whatever was replaced.
    return 0;
}
