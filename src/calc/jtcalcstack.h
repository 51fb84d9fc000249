#pragma once

#include <array>

// A stack of at most 199 values, held by value. Push refuses a value when the
// stack is full, and Pop on an empty stack gives 0 and changes nothing, which
// the postfix conversion reads as the floor of its stack.
template <typename T>
class JTCalcStack
{
public:
    static constexpr int Capacity = 199;

    // False, storing nothing, when the stack is full.
    bool Push(T value)
    {
        if (count == Capacity)
            return false;
        items[count++] = value;
        return true;
    }
    T Pop() { return count == 0 ? T(0) : items[--count]; }
    bool Empty() const { return count == 0; }
    int Count() const { return count; }

private:
    int count = 0;
    std::array<T, Capacity> items{};
};

// The postfix conversion's stack of operation codes.
using CIntStack = JTCalcStack<int>;
// The stack machine's values.
using CLongDoubleStack = JTCalcStack<long double>;
