#pragma once

#include "foundation/jtpen.h"
#include "model/jtetokentypes.h"
#include "model/jtfontcolor.h"

#include <QBrush>
#include <QList>
#include <QVector>

class JTEOptions;
class JTEToken;

// What a token is measured and drawn with: its font and colour, the brush
// of that colour and the pen of its lines, and whether texts in the font may
// be drawn in a stand-in chosen for them (JTELayoutFonts::drawingFont).
struct JTETokenStyle {
    JTFontColor fontColor;
    QBrush brush;
    JTPen pen;
    bool choosesStandIns;
};

// The styles of the tokens measured or drawn while it is open. A token's
// style follows from its kind, format and levels under the options and
// formats it is measured with, and the tokens of an equation come in a
// handful of styles: each is made once, and the tokens that share it share
// its font, brush and pen, which the painter and the font stores then tell
// equal at a glance. A row being measured or drawn opens one on the stack
// unless one is open for the same options and formats; the options and
// formats do not change while it is open. The outermost one hands its styles
// on to the next outermost one of equal options and formats, so that the
// passes of one keystroke and of the next share them.
class JTEStyleMemo
{
public:
    JTEStyleMemo(const JTEOptions& options, const QList<JTFontColor>& formats);
    ~JTEStyleMemo();
    JTEStyleMemo(const JTEStyleMemo&) = delete;
    JTEStyleMemo& operator=(const JTEStyleMemo&) = delete;

    // The style of the token, scaled by its levels (the font and colour of
    // JTEToken::_fontColor), from the open memo of these options and
    // formats when there is one. Valid until the next call.
    static const JTETokenStyle& style(const JTEToken& token, const JTEOptions& options,
                                      const QList<JTFontColor>& formats);

    // The kind a token takes its style from under the memo's options
    // (JTEToken::styleKind), its format index, fraction level and script
    // level (in quarter steps), packed into one word that compares at once.
    struct Key {
        quint64 packed;
        bool operator==(const Key& other) const { return packed == other.packed; }
    };
    struct Kept {
        Key key;
        JTETokenStyle style;
    };

private:
    // Kinds whose style depends on more than the key are made every time.
    static bool memorable(const JTEToken& token);
    static JTETokenStyle make(const JTEToken& token, const JTEOptions& options, const QList<JTFontColor>& formats);
    // Where the style of the key is kept, or -1. The style found last and
    // the one made after it are tried first: a token asks for its style
    // several times, and the tokens of a row take turns in their styles in
    // the order the styles were made.
    int find(Key key) const;

    const JTEOptions& options;
    const QList<JTFontColor>& formats;
    // The memo that was open before this one; this one is open when it is
    // the innermost, and only then does it hold styles.
    JTEStyleMemo* outer = nullptr;
    bool opened = false;
    // The styles made: the outermost memo keeps them for the next one of
    // the same options and formats.
    QVector<Kept> ownStyles;
    QVector<Kept>* kept = &ownStyles;
    int lastFound = -1;
};
