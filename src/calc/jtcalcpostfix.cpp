// The postfix conversion: operands go straight to the output, functions and
// operators wait on a stack of codes until an operator that binds more
// loosely, a closing bracket or the end takes them off.

#include "calc/jtcalcstack.h"
#include "calc/jtcalculator.h"

namespace {

bool isOperand(JTOpCode op)
{
    switch (op) {
    case OP_X:
    case OP_T:
    case OP_CONSTA:
    case OP_CONSTB:
    case OP_CONSTC:
    case OP_CONSTD:
    case OP_CONSTM:
    case OP_S:
    case OP_NUMBER:
    case OP_PI:
    case OP_E:
    case OP_I:
    case OP_FACTORIAL:
    case OP_K:
        return true;
    default:
        return false;
    }
}

// What a closing bracket leaves on the stack below its opening bracket: a
// function or any other waiting word before the bracket goes with it.
bool staysAfterClose(int code)
{
    switch (code) {
    case OP_END:
    case OP_X:
    case OP_NUMBER:
    case OP_MULTIPLY:
    case OP_DIVIDE:
    case OP_ADD:
    case OP_SUBTRACT:
    case OP_POWER:
    case OP_OPEN:
        return true;
    default:
        return false;
    }
}

class PostfixConverter
{
public:
    explicit PostfixConverter(JTExecArray& program) : program(program) {}

    bool convert(bool fold)
    {
        const QVector<JTExec> work = program.items;
        program.Reset();
        for (const JTExec& exec : work) {
            if (exec.op == OP_END)
                break;
            take(exec, fold);
        }
        // The end closes nothing: an opening bracket still waiting was never
        // closed.
        if (unwindToBracket() == OP_OPEN)
            ok = false;
        return ok;
    }

private:
    void take(const JTExec& exec, bool fold)
    {
        switch (exec.op) {
        case OP_ADD:
        case OP_SUBTRACT:
        case OP_PLUSMINUS:
            if (unwindToBracket() == OP_OPEN)
                push(OP_OPEN);
            push(exec.op);
            return;
        case OP_MULTIPLY:
        case OP_DIVIDE: {
            int code = stack.Pop();
            while (code == OP_MULTIPLY || code == OP_DIVIDE || code == OP_POWER) {
                output(code);
                code = stack.Pop();
            }
            push(code);
            push(exec.op);
            return;
        }
        case OP_CLOSE: {
            // A closing bracket without its opening one closes everything
            // before it ("2+3)*4" is 20).
            unwindToBracket();
            const int before = stack.Pop();
            if (staysAfterClose(before))
                push(before);
            else
                output(before);
            return;
        }
        case OP_Y:
        case OP_PHI:
            output(fold ? OP_X : OP_Y);
            return;
        case OP_THETA:
            output(OP_X);
            return;
        default:
            if (isOperand(exec.op))
                program.items.append(exec);
            else
                push(exec.op);
            return;
        }
    }

    // Outputs codes down to the floor or the innermost opening bracket,
    // which is removed; returns the code that stopped it.
    int unwindToBracket()
    {
        int code = stack.Pop();
        while (code != OP_END && code != OP_OPEN) {
            output(code);
            code = stack.Pop();
        }
        return code;
    }

    void output(int code) { program.AddExec(JTOpCode(code)); }

    // The floor is what an empty stack pops, so it is not stored.
    void push(int code)
    {
        if (code != OP_END && !stack.Push(code))
            ok = false;
    }

    JTExecArray& program;
    CIntStack stack;
    bool ok = true;
};

} // namespace

bool JTCalculator::RawExec2FunctionExec(JTExecArray& program, bool fold)
{
    return PostfixConverter(program).convert(fold);
}
