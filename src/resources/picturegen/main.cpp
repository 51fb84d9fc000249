// jtpicturegen <output folder> <table>...
// Draws the pictures of each table "<collection>.pictures" into
// <output folder>/<collection>/ and writes the resource file
// <output folder>/<collection>.qrc that lists them under their resource paths.
// Each picture is drawn twice: at its size and, as "<name>@2x.png", at twice
// its size, which Qt takes on a screen of twice the pixel density.

#include "jtpicturepainter.h"
#include "jtpicturetable.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <cstdio>

namespace {

// Each row is drawn and listed once per scale; drawTable and writeResourceFile must both loop over
// this same array.
constexpr int kScales[] = { 1, 2 };

// Returns false so a caller can write "return fail(...)"; main ignores the result and picks its
// own exit code.
bool fail(const QString& message)
{
    std::fprintf(stderr, "jtpicturegen: %s\n", qPrintable(message));
    return false;
}

// QSaveFile writes to a temporary file and replaces "<collection>.qrc" only at commit, so a failed
// write leaves an earlier file as it was.
bool writeResourceFile(const JTPictureTable& table, const QDir& output)
{
    QSaveFile file(output.filePath(table.collection() + QStringLiteral(".qrc")));
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.fileName() + QStringLiteral(": ") + file.errorString());
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE RCC>"));
    xml.writeStartElement(QStringLiteral("RCC"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("qresource"));
    xml.writeAttribute(QStringLiteral("prefix"), QStringLiteral("/"));
    for (const JTPictureRow& row : table.rows()) {
        for (int scale : kScales) {
            const QString relative = JTPictureTable::relativePath(row.resourcePath, scale);
            xml.writeStartElement(QStringLiteral("file"));
            xml.writeAttribute(QStringLiteral("alias"), relative);
            xml.writeCharacters(table.collection() + QLatin1Char('/') + relative);
            xml.writeEndElement();
        }
    }
    // Closes "qresource" and then "RCC".
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    if (!file.commit())
        return fail(file.fileName() + QStringLiteral(": ") + file.errorString());
    return true;
}

// Pictures are saved before the .qrc. A failure at any picture returns before the .qrc is written,
// leaving the pictures already saved in place.
bool drawTable(const QString& tableFile, const QDir& output)
{
    JTPictureTable table;
    QString error;
    if (!table.read(tableFile, &error))
        return fail(error);
    for (const JTPictureRow& row : table.rows()) {
        for (int scale : kScales) {
            const QImage picture = JTPicturePainter::draw(row, scale);
            if (picture.isNull())
                return fail(QStringLiteral("%1:%2: the picture leaves no ink").arg(tableFile).arg(row.line));
            const QString path = output.filePath(table.collection() + QLatin1Char('/')
                                                 + JTPictureTable::relativePath(row.resourcePath, scale));
            // mkpath creates the subfolders that the resource path names below the collection
            // folder.
            if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !picture.save(path, "PNG"))
                return fail(path + QStringLiteral(": cannot be written"));
        }
    }
    return writeResourceFile(table, output);
}

} // namespace

int main(int argc, char* argv[])
{
    // A build step: draw without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created after QT_QPA_PLATFORM is set, so that it picks the offscreen platform; fonts and
    // painting need it.
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    // Exits with 2 for wrong usage and 1 for any other failure.
    if (arguments.size() < 2) {
        fail(QStringLiteral("usage: jtpicturegen <output folder> <table>..."));
        return 2;
    }
    const QDir output(arguments.first());
    if (!QDir().mkpath(output.absolutePath())) {
        fail(output.absolutePath() + QStringLiteral(": cannot be created"));
        return 1;
    }
    // Tables are drawn in order, and the first one that fails ends the run with the later tables
    // left undrawn.
    for (const QString& table : arguments.mid(1)) {
        if (!drawTable(table, output))
            return 1;
    }
    return 0;
}
