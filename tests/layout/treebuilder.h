#pragma once

// Support for the layout and export tests: token trees built by hand in an
// equation, so that a construct can be measured, drawn or written without
// the parser.

#include "model/jtequation6.h"

#include <initializer_list>

namespace TreeBuilder {

// Creates tokens in the equation's factory.
class Builder
{
public:
    explicit Builder(JTEquation6& equation) : equation(equation) {}

    JTEToken* token(JTETokenTypes type, const QString& text = QString(),
                    std::initializer_list<JTEToken*> list1 = {}, std::initializer_list<JTEToken*> list2 = {},
                    std::initializer_list<JTEToken*> list3 = {})
    {
        JTEToken* t = equation.factory.Create(type);
        t->text = text;
        for (JTEToken* child : list1)
            t->list1.Add(child);
        for (JTEToken* child : list2)
            t->list2.Add(child);
        for (JTEToken* child : list3)
            t->editList3().Add(child);
        return t;
    }

    // A token made from a keyword with a replacement: text the replacement,
    // text2 the keyword as typed.
    JTEToken* keyword(JTETokenTypes type, const QString& text, const QString& typed)
    {
        JTEToken* t = token(type, text);
        t->setText2(typed);
        return t;
    }

    // The invisible bracket pair the parser puts around operands.
    JTEToken* group(std::initializer_list<JTEToken*> contents) { return token(TK_BRACKETS, ",", contents); }

    JTEToken* var(const QString& name) { return token(TK_VARIABLE, name); }
    JTEToken* num(const QString& digits) { return token(TK_NUMBER, digits); }

    // The token with the equation's format `index`.
    static JTEToken* formatted(int index, JTEToken* t)
    {
        t->formatIndex = index;
        return t;
    }

    // Makes the tokens the equation's root row.
    JTEquation6& root(std::initializer_list<JTEToken*> tokens) { return root(QList<JTEToken*>(tokens)); }
    JTEquation6& root(const QList<JTEToken*>& tokens)
    {
        equation.root.RemoveAll();
        for (JTEToken* t : tokens)
            equation.root.Add(t);
        equation.root.RecalcExtent();
        equation.extentDirty = true;
        return equation;
    }

private:
    JTEquation6& equation;
};

} // namespace TreeBuilder
