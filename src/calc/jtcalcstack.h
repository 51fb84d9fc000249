#pragma once

#include <QString>

#include <array>

// A stack of at most 199 values, held by value. Push refuses a value when the
// stack is full, and Pop or Peek on an empty stack give the zero value and
// change nothing; the postfix conversion reads that as the floor of its stack.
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
    T Pop() { return count == 0 ? T() : items[--count]; }
    T Peek() const { return count == 0 ? T() : items[count - 1]; }
    bool Empty() const { return count == 0; }
    int Count() const { return count; }

private:
    int count = 0;
    std::array<T, Capacity> items{};
};

// The postfix conversion's stack of operation codes.
using CIntStack = JTCalcStack<int>;
// Its twin for flags.
using CboolStack = JTCalcStack<bool>;

// The stack machine's values. Each entry also carries a column number and a
// text for the machine's callers to mark values with.
class CLongDoubleStack
{
public:
    static constexpr int Capacity = 199;

    // False, storing nothing, when the stack is full. The new entry's column is -1.
    bool Push(long double value)
    {
        if (count == Capacity)
            return false;
        ++count;
        entries[count] = Entry{-1, value, QString()};
        return true;
    }
    long double Pop() { return count == 0 ? 0 : entries[count--].value; }
    long double Peek() const { return count == 0 ? 0 : entries[count].value; }
    bool Empty() const { return count == 0; }
    int Count() const { return count; }

    // The top entry's column and text. The slot below the first entry never
    // holds a value: on an empty stack the setters write it and the getters
    // give 0 and an empty text.
    void SetCol(int column) { entries[count].column = count == 0 ? -1 : column; }
    int GetCol() const { return count == 0 ? 0 : entries[count].column; }
    void SetStr(const QString& text) { entries[count].text = count == 0 ? QString() : text; }
    QString GetStr() const { return count == 0 ? QString() : entries[count].text; }

private:
    struct Entry {
        int column = -1;
        long double value = 0;
        QString text;
    };
    int count = 0;
    // Entries are kept from the second slot on; the top is at `count`.
    std::array<Entry, Capacity + 1> entries{};
};
