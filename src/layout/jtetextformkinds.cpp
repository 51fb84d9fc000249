/*
 * Writes the token kinds that the display and flat writers render alike. Each writer passes its
 * own child-row writer, so nested rows come out in that writer's form. sharedForm switches on the
 * token's kind: plain kinds return text or text2, signs return fixed characters, and kinds with
 * child rows recurse through the given writer. Kinds that the writers handle themselves fall
 * through to the end.
 */
#include "layout/jtetextformkinds.h"

#include "foundation/jtlocaleinfo.h"
#include "model/jtetoken.h"

namespace JTETextForms {

QString sharedForm(const JTEToken& t, bool useText, QChar operandSeparator, const ChildWriter& child)
{
    switch (t.type) {
    case TK_FUNCTION:
    case TK_UNIT:
    case TK_RAW:
    case TK_VARIABLE:
    case TK_ABVECTOR:
    case TK_LCVECTOR:
    case TK_IVRIGHT:
    case TK_IVLEFT:
    case TK_IVBOTH:
    case TK_WHOLENUMBER:
        return t.text;
    case TK_SYMBOL:
    case TK_DEGREE:
    case TK_WDSYMBOL:
    case TK_UNBOLDSYMBOL:
    case TK_DOUBLESTRUCK:
    case TK_MTEXTRASYMBOL:
    case TK_EQUATIONNUMBER:
        return t.text2();
    case TK_SPACEDSYMBOL:
        return useText ? t.text : t.text2();
    case TK_ARCSINCOSTAN:
        return QLatin1String("arc") + t.text.left(3);
    case TK_ROOT: {
        // The parser puts a blank in an empty index group, which the display
        // text writes: a blank index is no index either.
        QString index = child(t.rootIndex());
        // Blanks are stripped only to test for emptiness, and a non-blank index is written as the
        // writer gave it: index "3" on radicand "x" gives "x^((1)/3)", while an absent index gives
        // "x^((1)/(2))".
        const QString bare = QString(index).remove(QLatin1Char(' '));
        if (bare.isEmpty() || bare == QLatin1String("()"))
            index = QStringLiteral("(2)");
        return child(t.radicand()) + QLatin1String("^((1)/") + index + QLatin1Char(')');
    }
    case TK_ROOTBASE:
        return QStringLiteral("TK_ROOTBASE");
    case TK_SEPARATOR:
        // The separator comes from the locale in both forms, even though the flat writer passes
        // ',' as operandSeparator.
        return QString(JTLocaleInfo().listSeparator);
    case TK_MODIFIER:
        return QStringLiteral("TK_MODIFIER");
    case TK_ADD:
        return QStringLiteral("+");
    case TK_SUBTRACT:
        return QStringLiteral("-");
    case TK_DIVIDE:
        return QStringLiteral("/");
    case TK_MULTIPLY:
        return QStringLiteral("*");
    case TK_EQUAL:
        return QStringLiteral("=");
    case TK_GREATER:
        return QStringLiteral(">");
    case TK_LESS:
        return QStringLiteral("<");
    case TK_ABS:
        return QStringLiteral("|");
    case TK_SUBSCRIPT:
        return QLatin1Char('\\') + child(t.subscript());
    case TK_COLUMN:
        return QLatin1Char('(') + child(t.columnCell()) + QLatin1Char(')');
    case TK_PARAMETER:
        return child(t.list1);
    case TK_ARC:
        return QLatin1String("arc") + child(t.argument());
    case TK_LONGDIV:
        return child(t.dividend()) + QLatin1Char('/') + child(t.divisor());
    case TK_PERMUTATION:
    case TK_COMBINATION: {
        QString out = t.type == TK_PERMUTATION ? QStringLiteral("permutation") : QStringLiteral("combination");
        // Operands are written only when the pool is non-empty; a size without a pool is dropped,
        // and the bare keyword stands alone.
        if (!t.selectionPool().IsEmpty()) {
            out += QLatin1Char('(') + child(t.selectionPool());
            if (!t.selectionSize().IsEmpty())
                out += operandSeparator + child(t.selectionSize());
            out += QLatin1Char(')');
        }
        return out;
    }
    case TK_ERROR:
    case TK_NUMBER:
    case TK_POWER:
    case TK_SQRT:
    case TK_CODEDRAW2:
    case TK_GREEK:
    case TK_QUOTED:
    case TK_SPACE:
    case TK_NOSPACE:
    case TK_OPEN:
    case TK_CLOSE:
    case TK_OPENLOGICAL:
    case TK_CLOSELOGICAL:
    case TK_BRACKETS:
    case TK_FRACTION:
    case TK_TAB:
    case TK_MATRIX:
    case TK_DELTA:
    case TK_SMALLFRACTION:
    case TK_EQUATIONMARKER:
    case TK_CELLSEPARATOR:
    case TK_LITERAL:
        break;
    }
    // Reached by the kinds in the last group, which each writer writes itself before calling here.
    return QStringLiteral("TK_CONFUSED");
}

QString quoted(const QString& text)
{
    // Every quotation mark inside is removed before one pair is added, so a text with or without
    // its quotes gives the same result, and any inner quotes are lost.
    return QLatin1Char('"') + QString(text).remove(QLatin1Char('"')) + QLatin1Char('"');
}

} // namespace JTETextForms
