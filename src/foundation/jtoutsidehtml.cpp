#include "foundation/jtoutsidehtml.h"

#include "foundation/jtoutsidedata.h"
#include "foundation/jtsettingclamp.h"

#include <QBrush>
#include <QImage>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QVector>

#include <cmath>

namespace {

// The format without the sizes that the size box would refuse; whether any
// was there.
bool withoutRefusedFontSizes(QTextCharFormat& format, double zoom)
{
    bool changed = false;
    if (format.hasProperty(QTextFormat::FontPointSize) && !isUsableFontSize(format.fontPointSize() / zoom)) {
        format.clearProperty(QTextFormat::FontPointSize);
        changed = true;
    }
    if (format.hasProperty(QTextFormat::FontPixelSize)
        && !isUsableFontSize(format.intProperty(QTextFormat::FontPixelSize))) {
        format.clearProperty(QTextFormat::FontPixelSize);
        changed = true;
    }
    return changed;
}

struct LayoutProperty
{
    int property;
    JTLayoutLength kind;
};

// The lengths of paragraphs, characters, cells, pictures and frames that
// are held in pixels, or as a QTextLength (a width or a height).
constexpr LayoutProperty layoutProperties[] = {
    { QTextFormat::BlockTopMargin, JTLayoutLength::Offset },
    { QTextFormat::BlockBottomMargin, JTLayoutLength::Offset },
    { QTextFormat::BlockLeftMargin, JTLayoutLength::Offset },
    { QTextFormat::BlockRightMargin, JTLayoutLength::Offset },
    { QTextFormat::TextIndent, JTLayoutLength::Offset },
    { QTextFormat::BlockTrailingHorizontalRulerWidth, JTLayoutLength::Size },
    { QTextFormat::FontWordSpacing, JTLayoutLength::Offset },
    { QTextFormat::TableCellTopPadding, JTLayoutLength::Size },
    { QTextFormat::TableCellBottomPadding, JTLayoutLength::Size },
    { QTextFormat::TableCellLeftPadding, JTLayoutLength::Size },
    { QTextFormat::TableCellRightPadding, JTLayoutLength::Size },
    { QTextFormat::TableCellTopBorder, JTLayoutLength::Size },
    { QTextFormat::TableCellBottomBorder, JTLayoutLength::Size },
    { QTextFormat::TableCellLeftBorder, JTLayoutLength::Size },
    { QTextFormat::TableCellRightBorder, JTLayoutLength::Size },
    { QTextFormat::ImageWidth, JTLayoutLength::Size },
    { QTextFormat::ImageHeight, JTLayoutLength::Size },
    { QTextFormat::FrameBorder, JTLayoutLength::Size },
    { QTextFormat::FramePadding, JTLayoutLength::Size },
    { QTextFormat::FrameMargin, JTLayoutLength::Offset },
    { QTextFormat::FrameTopMargin, JTLayoutLength::Offset },
    { QTextFormat::FrameBottomMargin, JTLayoutLength::Offset },
    { QTextFormat::FrameLeftMargin, JTLayoutLength::Offset },
    { QTextFormat::FrameRightMargin, JTLayoutLength::Offset },
    { QTextFormat::FrameWidth, JTLayoutLength::Size },
    { QTextFormat::FrameHeight, JTLayoutLength::Size },
    { QTextFormat::TableCellSpacing, JTLayoutLength::Size },
    { QTextFormat::TableCellPadding, JTLayoutLength::Size },
};

// Whether the property is there and holds a length that the layout refuses.
bool isRefused(const QTextFormat& format, int property, JTLayoutLength kind)
{
    if (!format.hasProperty(property))
        return false;
    const QVariant value = format.property(property);
    if (value.userType() == QMetaType::QTextLength)
        return !isUsableLength(value.value<QTextLength>());
    return !isUsableLength(value.toDouble(), kind);
}

// The line height as its type measures it: a proportion of the line, or a
// height in pixels; a single height has none.
bool hasRefusedLineHeight(const QTextFormat& format)
{
    if (!format.hasProperty(QTextFormat::LineHeight))
        return false;
    const int type = format.intProperty(QTextFormat::LineHeightType);
    if (type == QTextBlockFormat::SingleHeight)
        return false;
    return !isUsableLength(format.doubleProperty(QTextFormat::LineHeight), type == QTextBlockFormat::ProportionalHeight
                                                                                ? JTLayoutLength::Percentage
                                                                                : JTLayoutLength::Size);
}

// The spacing of letters as its type measures it: a percentage of their
// width (by default), or pixels added to it.
bool hasRefusedLetterSpacing(const QTextFormat& format)
{
    if (!format.hasProperty(QTextFormat::FontLetterSpacing))
        return false;
    const bool absolute = format.intProperty(QTextFormat::FontLetterSpacingType) == QFont::AbsoluteSpacing;
    return !isUsableLength(format.doubleProperty(QTextFormat::FontLetterSpacing),
                           absolute ? JTLayoutLength::Offset : JTLayoutLength::Percentage);
}

// An indent is a count of the document's indent widths.
bool isRefusedIndent(const QTextFormat& format, int property, qreal indentWidth)
{
    return format.hasProperty(property)
           && !isUsableLength(format.intProperty(property) * indentWidth, JTLayoutLength::Size);
}

// The format without the lengths that the layout refuses; whether any was
// there. Each refused width of a table's columns leaves the column's width
// to the layout.
bool withoutRefusedLengths(QTextFormat& format, qreal indentWidth)
{
    QVector<int> refused;
    for (const LayoutProperty& length : layoutProperties) {
        if (isRefused(format, length.property, length.kind))
            refused << length.property;
    }
    if (hasRefusedLineHeight(format))
        refused << QTextFormat::LineHeight << QTextFormat::LineHeightType;
    if (hasRefusedLetterSpacing(format))
        refused << QTextFormat::FontLetterSpacing << QTextFormat::FontLetterSpacingType;
    for (const int indent : { QTextFormat::BlockIndent, QTextFormat::ListIndent }) {
        if (isRefusedIndent(format, indent, indentWidth))
            refused << indent;
    }
    for (const int property : qAsConst(refused))
        format.clearProperty(property);

    if (!format.hasProperty(QTextFormat::TableColumnWidthConstraints))
        return !refused.isEmpty();
    QVector<QTextLength> widths = format.lengthVectorProperty(QTextFormat::TableColumnWidthConstraints);
    bool refusedWidth = false;
    for (QTextLength& width : widths) {
        if (!isUsableLength(width)) {
            width = QTextLength();
            refusedWidth = true;
        }
    }
    if (refusedWidth)
        format.setProperty(QTextFormat::TableColumnWidthConstraints, widths);
    return refusedWidth || !refused.isEmpty();
}

// The format without a picture behind its text; whether one was there.
bool withoutBackgroundPicture(QTextFormat& format)
{
    const bool url = format.hasProperty(QTextFormat::BackgroundImageUrl);
    const bool texture = format.background().style() == Qt::TexturePattern;
    format.clearProperty(QTextFormat::BackgroundImageUrl);
    if (texture)
        format.clearProperty(QTextFormat::BackgroundBrush);
    return url || texture;
}

// What the text box refuses in the format of a frame or a paragraph, and,
// with `zoom`, in that of characters.
class RefusedFormats
{
public:
    RefusedFormats(const QTextDocument* document, double zoom, JTPictures pictures)
        : indentWidth_(document->indentWidth())
        , zoom_(zoom)
        , pictures_(pictures)
    {
    }

    // Whether the format lost anything.
    bool takeOut(QTextFormat& format) const
    {
        bool changed = withoutRefusedLengths(format, indentWidth_);
        if (pictures_ == JTPictures::TakenOut)
            changed = withoutBackgroundPicture(format) || changed;
        return changed;
    }

    bool takeOut(QTextCharFormat& format) const
    {
        const bool sizes = withoutRefusedFontSizes(format, zoom_);
        return takeOut(static_cast<QTextFormat&>(format)) || sizes;
    }

    // Whether characters of the format, a picture in the text, go.
    bool takesOutAll(const QTextCharFormat& format) const
    {
        return pictures_ == JTPictures::TakenOut && format.isImageFormat();
    }

private:
    qreal indentWidth_;
    double zoom_;
    JTPictures pictures_;
};

// Whether the table's grid has more cells than the box lays out.
bool isOversized(const QTextTable* table)
{
    return qint64(table->rows()) * table->columns() > MaxTableCells;
}

// The tables of the frame's tree that the box does not lay out: those that
// stand inside MaxTableNesting or more others, and those whose grid is
// oversized; each after those inside it.
QVector<QTextTable*> tablesToUnwrap(QTextFrame* root)
{
    struct Visit
    {
        QTextFrame* frame;
        int tables; // the tables that hold the frame, itself included
        bool childrenDone;
    };
    QVector<QTextTable*> refused;
    QVector<Visit> stack{ { root, 0, false } };
    while (!stack.isEmpty()) {
        Visit& visit = stack.last();
        if (visit.childrenDone) {
            auto* table = qobject_cast<QTextTable*>(visit.frame);
            if (table && (visit.tables > MaxTableNesting || isOversized(table)))
                refused.append(table);
            stack.removeLast();
            continue;
        }
        visit.childrenDone = true;
        const int tables = visit.tables;
        const QList<QTextFrame*> children = visit.frame->childFrames();
        for (QTextFrame* child : children)
            stack.append({ child, tables + (qobject_cast<QTextTable*>(child) ? 1 : 0), false });
    }
    return refused;
}

// Puts the text of each of the table's cells, as paragraphs, in place of
// the table, whose cells hold no table any more.
void unwrap(QTextTable* table, QTextCursor& cursor)
{
    QVector<QTextDocumentFragment> cells;
    for (int position = table->firstPosition(); position < table->lastPosition();) {
        const QTextTableCell cell = table->cellAt(position);
        if (!cell.isValid())
            break;
        cursor.setPosition(cell.firstPosition());
        cursor.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
        cells.append(cursor.selection());
        position = cell.lastPosition() + 1;
    }
    // From the mark of the table's start to after that of its end.
    cursor.setPosition(table->firstPosition() - 1);
    cursor.setPosition(table->lastPosition() + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    for (int i = 0; i < cells.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        cursor.insertFragment(cells.at(i));
    }
}

QVector<QTextFrame*> allFrames(QTextFrame* root)
{
    QVector<QTextFrame*> frames{ root };
    for (int i = 0; i < frames.size(); ++i)
        frames += frames.at(i)->childFrames().toVector();
    return frames;
}

// A stretch of text, [start, end), or a paragraph mark (start alone), and
// the format it takes.
struct Refitted
{
    int start;
    int end;
    bool paragraphMark;
    QTextCharFormat format;
};

// The formats of frames, lists, paragraphs and characters without what the
// text box refuses in them; the pictures of the text, [start, end), when
// they are taken out.
class RefittedDocument
{
public:
    RefittedDocument(QTextDocument* document, const RefusedFormats& refused)
    {
        for (QTextFrame* frame : allFrames(document->rootFrame())) {
            QTextFrameFormat format = frame->frameFormat();
            if (refused.takeOut(format))
                frames_.append({ frame, format });
        }
        QSet<QTextList*> lists;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            QTextBlockFormat format = block.blockFormat();
            if (refused.takeOut(format))
                blocks_.append({ block.position(), format });
            QTextCharFormat mark = block.charFormat();
            if (refused.takeOut(mark))
                characters_.append({ block.position(), block.position(), true, mark });
            if (block.textList())
                lists.insert(block.textList());
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const int end = fragment.position() + fragment.length();
                QTextCharFormat characters = fragment.charFormat();
                if (refused.takesOutAll(characters))
                    pictures_.append({ fragment.position(), end });
                else if (refused.takeOut(characters))
                    characters_.append({ fragment.position(), end, false, characters });
            }
        }
        for (QTextList* list : qAsConst(lists)) {
            QTextListFormat format = list->format();
            if (refused.takeOut(format))
                lists_.append({ list, format });
        }
    }

    bool isEmpty() const
    {
        return frames_.isEmpty() && lists_.isEmpty() && blocks_.isEmpty() && characters_.isEmpty()
               && pictures_.isEmpty();
    }

    // Gives each its format, then takes the pictures out.
    void apply(QTextCursor& cursor) const
    {
        for (const auto& frame : frames_)
            frame.first->setFrameFormat(frame.second);
        for (const auto& list : lists_)
            list.first->setFormat(list.second);
        for (const auto& block : blocks_) {
            cursor.setPosition(block.first);
            cursor.setBlockFormat(block.second);
        }
        for (const Refitted& piece : characters_) {
            cursor.setPosition(piece.start);
            if (piece.paragraphMark) {
                cursor.setBlockCharFormat(piece.format);
            } else {
                cursor.setPosition(piece.end, QTextCursor::KeepAnchor);
                cursor.setCharFormat(piece.format);
            }
        }
        for (auto picture = pictures_.crbegin(); picture != pictures_.crend(); ++picture) {
            cursor.setPosition(picture->first);
            cursor.setPosition(picture->second, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
    }

private:
    QVector<QPair<QTextFrame*, QTextFrameFormat>> frames_;
    QVector<QPair<QTextList*, QTextListFormat>> lists_;
    QVector<QPair<int, QTextBlockFormat>> blocks_;
    QVector<Refitted> characters_;
    QVector<QPair<int, int>> pictures_;
};

} // namespace

bool isUsableLength(double length, JTLayoutLength kind)
{
    if (!std::isfinite(length))
        return false;
    switch (kind) {
    case JTLayoutLength::Size:
        return length >= 0 && length <= MaxLayoutLength;
    case JTLayoutLength::Offset:
        return std::abs(length) <= MaxLayoutLength;
    case JTLayoutLength::Percentage:
        return length >= 0 && length <= MaxLayoutPercentage;
    }
    return false;
}

bool isUsableLength(const QTextLength& length)
{
    switch (length.type()) {
    case QTextLength::VariableLength:
        return true;
    case QTextLength::FixedLength:
        return isUsableLength(length.rawValue(), JTLayoutLength::Size);
    case QTextLength::PercentageLength:
        return isUsableLength(length.rawValue(), JTLayoutLength::Percentage);
    }
    return false;
}

bool JTOutsideHtmlDocument::setOutsideHtml(const QString& html, double zoom)
{
    const JTOutsideData outside(html);
    setHtml(outside.readable(JTOutsideData::Data::LeftOut));
    const bool refused = takeOutRefused(this, zoom, JTPictures::TakenOut);
    return refused || outside.hasOversizedTables() || outside.hasLongLists();
}

QVariant JTOutsideHtmlDocument::loadResource(int type, const QUrl& name)
{
    Q_UNUSED(name)
    // Qt reads a picture's file itself when the document answers none.
    static const QImage transparentDot = [] {
        QImage dot(1, 1, QImage::Format_ARGB32_Premultiplied);
        dot.fill(Qt::transparent);
        return dot;
    }();
    return type == ImageResource ? QVariant(transparentDot) : QVariant();
}

bool takeOutRefused(QTextDocument* document, double zoom, JTPictures pictures)
{
    const QVector<QTextTable*> tables = tablesToUnwrap(document->rootFrame());
    const RefusedFormats refused(document, zoom, pictures);
    if (tables.isEmpty() && RefittedDocument(document, refused).isEmpty())
        return false;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (QTextTable* table : tables)
        unwrap(table, cursor);
    // Read once those tables are gone, as they move the text.
    RefittedDocument(document, refused).apply(cursor);
    cursor.endEditBlock();
    return true;
}

QString htmlWithoutRefused(const QString& html, double zoom)
{
    // Checked without the long data, which holds nothing that is refused.
    const JTOutsideData outside(html);
    JTOutsideHtmlDocument read;
    read.setHtml(outside.readable(JTOutsideData::Data::LeftOut));
    if (!takeOutRefused(&read, zoom, JTPictures::Kept) && !outside.hasOversizedTables())
        return outside.readable(JTOutsideData::Data::Kept);
    // The data that the user's document holds stays in it.
    if (outside.hasLongData()) {
        read.setHtml(outside.readable(JTOutsideData::Data::Kept));
        takeOutRefused(&read, zoom, JTPictures::Kept);
    }
    // As a fragment, which writes no size for the whole text: what lost its
    // size takes the size of the box it goes into.
    return QTextDocumentFragment(&read).toHtml("utf-8");
}

QTextDocumentFragment outsideFragment(const QString& html, const QTextDocument* resources)
{
    const QTextDocumentFragment pasted =
        QTextDocumentFragment::fromHtml(JTOutsideData(html).readable(JTOutsideData::Data::LeftOut), resources);
    JTOutsideHtmlDocument read;
    QTextCursor(&read).insertFragment(pasted);
    if (!takeOutRefused(&read, 1.0, JTPictures::TakenOut))
        return pasted;
    return QTextDocumentFragment(&read);
}
