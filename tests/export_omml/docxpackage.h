/*
 * Builds a docx in memory: docx supplies the content-types part and the package relationship
 * around the given document part, storedZip lays the three entries out as an uncompressed zip, and
 * crc32 checksums each entry's data. storedZip writes each entry's local header and data to the
 * archive while it collects matching central directory records in a second buffer. After the last
 * entry it appends that directory and the end record. Offsets are byte positions in the growing
 * archive.
 */
#pragma once

// A minimal Word document: the package parts a docx reader needs around one
// document part, in a zip archive of stored (uncompressed) entries.

#include <QByteArray>
#include <QDataStream>
#include <QPair>
#include <QVector>

namespace OmmlTest {

inline quint32 crc32(const QByteArray& data)
{
    // The 256-entry table is a function-local static, built once on the first call and reused by
    // later calls.
    static const QVector<quint32> table = [] {
        QVector<quint32> t(256);
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[int(n)] = c;
        }
        return t;
    }();
    // The register starts at all ones and is inverted at the end, as zip's CRC-32 requires; empty
    // data gives 0xFFFFFFFF ^ 0xFFFFFFFF = 0.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data)
        crc = table[int((crc ^ quint8(byte)) & 0xFF)] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

inline QByteArray storedZip(const QVector<QPair<QByteArray, QByteArray>>& entries)
{
    QByteArray archive;
    QByteArray directory;
    QDataStream out(&archive, QIODevice::WriteOnly);
    QDataStream dir(&directory, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    dir.setByteOrder(QDataStream::LittleEndian);
    const quint16 version = 20;
    const quint16 date = (0 << 9) | (1 << 5) | 1; // 1980-01-01
    for (const auto& entry : entries) {
        // Taken before the header is written, so the central directory record can point back at
        // this entry's local header.
        const quint32 offset = quint32(archive.size());
        const quint32 crc = crc32(entry.second);
        const quint32 size = quint32(entry.second.size());
        const quint16 nameLength = quint16(entry.first.size());
        // Flags, compression method and time are zero, so the entry is stored. The same size goes
        // in both the compressed and uncompressed fields because the data is written unchanged.
        out << quint32(0x04034b50) << version << quint16(0) << quint16(0) << quint16(0) << date << crc << size
            << size << nameLength << quint16(0);
        out.writeRawData(entry.first.constData(), entry.first.size());
        out.writeRawData(entry.second.constData(), entry.second.size());
        // The central record repeats the local header's fields. It adds zero comment length, disk
        // number and attributes, and ends with the local header's offset.
        dir << quint32(0x02014b50) << version << version << quint16(0) << quint16(0) << quint16(0) << date << crc
            << size << size << nameLength << quint16(0) << quint16(0) << quint16(0) << quint16(0) << quint32(0)
            << offset;
        dir.writeRawData(entry.first.constData(), entry.first.size());
    }
    // The directory starts where the last entry's data ends; the end record needs this offset to
    // locate it.
    const quint32 directoryOffset = quint32(archive.size());
    out.writeRawData(directory.constData(), directory.size());
    out << quint32(0x06054b50) << quint16(0) << quint16(0) << quint16(entries.size()) << quint16(entries.size())
        << quint32(directory.size()) << directoryOffset << quint16(0);
    return archive;
}

// A docx holding the given document part (word/document.xml).
inline QByteArray docx(const QByteArray& documentXml)
{
    // Maps .rels and .xml parts to their types and overrides the main document part's type; a docx
    // reader rejects a package without this part.
    const QByteArray contentTypes =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "</Types>";
    // The package relationship that points the reader at word/document.xml as the main part.
    const QByteArray relationships =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/></Relationships>";
    return storedZip({{"[Content_Types].xml", contentTypes},
                      {"_rels/.rels", relationships},
                      {"word/document.xml", documentXml}});
}

} // namespace OmmlTest
