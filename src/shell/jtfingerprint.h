#pragma once

#include <QObject>

class JTGraphicCollection;
class QImage;

// Distance reported when either picture of a comparison is null.
constexpr unsigned JTNoFingerprintDistance = 1316134912u;

// Replaces the picture by its fingerprint: a 30 x 30 copy, scaled without
// keeping the aspect ratio, with smooth transformation.
void fingerPrint(QImage& picture);

// The sum of the squared differences of the two pictures' bytes, over the
// bytes both have, stopping as soon as the sum reaches `limit`.
unsigned compareFingerprints(const QImage& a, const QImage& b, unsigned limit);

// Background worker that a document gets when it is attached to a host
// document. It has nothing to do yet: process() returns at once.
class JTFingerPrinter : public QObject
{
    Q_OBJECT

public:
    explicit JTFingerPrinter(JTGraphicCollection* collection);

    JTGraphicCollection* collection;

public slots:
    void process();

signals:
    void finished();
};
