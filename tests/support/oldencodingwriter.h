/*
 * Writes data byte by byte in the older little-endian encoding. OldWriter appends each value to
 * its public bytes array, and every method returns the writer so that calls can be chained.
 * preQtOptionsRecord lays out an options record field by field through these calls, so the order
 * of the calls is the record's layout. Fields for record versions 2, 3, 4 and 6 are added only at
 * those versions or later.
 */
#pragma once

// Writers of the little-endian encoding of the version 3 and 4 documents,
// for tests that build such data byte by byte.

#include "options/jteoptions.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QtEndian>
#include <cstring>
#include <initializer_list>

namespace JTTest {

// Data in the older little-endian encoding.
class OldWriter
{
public:
    // Writes sizeof(T) bytes, least significant first; for example, little<quint16>(0x0102)
    // appends 02 01.
    template<typename T>
    OldWriter& little(T value)
    {
        char buffer[sizeof(T)];
        qToLittleEndian(value, buffer);
        bytes.append(buffer, int(sizeof(T)));
        return *this;
    }
    // Each int is written as a 4-byte qint32.
    OldWriter& ints(std::initializer_list<int> values)
    {
        for (int value : values)
            little<qint32>(value);
        return *this;
    }
    // Each flag takes one byte, 1 or 0.
    OldWriter& flags(std::initializer_list<bool> values)
    {
        for (bool value : values)
            bytes.append(char(value ? 1 : 0));
        return *this;
    }
    OldWriter& real(double value)
    {
        // memcpy reads the double's bit pattern without breaking aliasing rules; the result is
        // written as 8 little-endian bytes.
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        return little(bits);
    }
    OldWriter& text(const QString& value)
    {
        const QByteArray utf8 = value.toUtf8();
        // The length counts UTF-8 bytes. Below 255 it takes one byte; otherwise it is 0xFF
        // followed by a 16-bit length, so 300 bytes give FF 2C 01.
        if (utf8.size() < 0xFF)
            bytes.append(char(utf8.size()));
        else
            little<quint8>(0xFF).little<quint16>(quint16(utf8.size()));
        bytes.append(utf8);
        return *this;
    }
    OldWriter& colorref(const QColor& color)
    {
        // Four bytes: red, green, blue, then a zero.
        bytes.append(char(color.red())).append(char(color.green())).append(char(color.blue()));
        bytes.append('\0');
        return *this;
    }
    OldWriter& font(const QFont& font, const QColor& color)
    {
        // The point size is stored negated, and the weight is 700 for bold and 400 otherwise; a
        // false flag follows the three style flags.
        ints({-font.pointSize(), font.bold() ? 700 : 400});
        flags({font.italic(), font.underline(), font.strikeOut(), false});
        // The family is converted to Latin-1 and then padded with zero bytes or cut, so it always
        // takes exactly 32 bytes.
        bytes.append(font.family().toLatin1().leftJustified(32, '\0', true));
        colorref(color);
        return ints({0});
    }
    OldWriter& logicalPen(const QPen& pen)
    {
        // Two fixed ints, then the colour, then the pen width times 47 as a double.
        ints({0, 65542});
        colorref(pen.color());
        return real(pen.widthF() * 47);
    }

    QByteArray bytes;
};

// The pre-Qt options record of the given record version.
inline QByteArray preQtOptionsRecord(const JTEOptions& o, int version,
                                     const QString& closing = QStringLiteral("/JTEOptions/"))
{
    OldWriter w;
    // The record opens with its name as text and a 16-bit version.
    w.text(QStringLiteral("JTEOptions")).little<quint16>(quint16(version));
    w.ints({o.LowerCase, o.DisplayVect, o.DoubleCaps, o.TabWidth, o.VerticalSpacing});
    w.flags({o.RaiseDecimal, o.DetectColumnVectors, o.FunctionsItalic, o.FunctionsBold,
             o.VariablesItalic, o.VariablesBold, o.GreekItalic, o.GreekBold});
    w.flags({o.Letters_A, o.Letters_B, o.Letters_C, o.Letters_D, o.Letters_E, o.Letters_F,
             o.Letters_G, o.Letters_H, o.Letters_I, o.Letters_J, o.Letters_K, o.Letters_L,
             o.Letters_M, o.Letters_N, o.Letters_O, o.Letters_P, o.Letters_Q, o.Letters_R,
             o.Letters_S, o.Letters_T, o.Letters_U, o.Letters_V, o.Letters_W, o.Letters_X,
             o.Letters_Y, o.Letters_Z});
    w.font(o.Font, o.FontColor);
    w.flags({o.UsePhiVariant, o.UseSigmaVariant, o.UseThetaVariant, o.UseUpsilonVariant});
    w.real(o.PowerRaise);
    w.ints({o.FractionGap, o.SqrtGap, o.SqrtThickness1, o.SqrtThickness2, o.MultiplyStyle,
            o.FracLevelMax, o.PowerLevelMax});
    w.real(o.FracLevelRatio).real(o.PowerLevelRatio);
    w.ints({o.VectorArrowSize});
    w.logicalPen(o.GeneralPen);
    w.ints({o.IntegralStyle});
    w.flags({o.UseZazurezuzEntry, o.UseIndicatedVectors, o.UseAutomaticVectors, o.UseOneFont,
             o.UnitsBold, o.UnitsItalic, o.QuoteBold, o.QuoteItalic});
    w.text(o.UnitsFont).text(o.QuoteFont).text(o.FunctionFont).text(o.VectorFont);
    for (const QColor& color : {o.GreekColor, o.VariableColor, o.FunctionColor, o.UnitColor,
                                o.QuoteColor, o.VectorColor})
        w.colorref(color);
    w.text(o.UnitsList).text(o.MacroList);
    w.flags({o.ShrinkNonAlgebraicFractions, o.ExpandSubtract});
    w.ints({o.NegativeNumberStyle, o.MatrixVerticalSpacing, o.MatrixHorizontalSpacing, o.MatrixAlign});
    w.flags({o.UseWordFont});
    // For example, version 3 gets the version-2 block and AlignEquals but not ArrowHeadStyle.
    if (version >= 2) {
        w.ints({o.BoxGap, o.PermCombStyle});
        w.flags({o.UseWingdings});
        w.ints({o.VerticalAlignStyle});
        w.flags({o.WipeBackground});
    }
    if (version >= 3)
        w.flags({o.AlignEquals});
    if (version >= 4)
        w.ints({o.ArrowHeadStyle});
    if (version >= 6)
        w.flags({o.useStandardFont, o.useStandardFontSize});
    // The closing marker is written as length-prefixed text; a caller can pass a different one.
    w.text(closing);
    return w.bytes;
}

} // namespace JTTest
