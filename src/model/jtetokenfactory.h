#pragma once

#include "model/jtetokentypes.h"

#include <QVector>

class JTEToken;

// The sole owner of every token of one equation. Tokens are created one by
// one and freed all at once, on the next parse or with the factory.
class JTETokenFactory {
public:
    JTETokenFactory();
    virtual ~JTETokenFactory();

    JTETokenFactory(const JTETokenFactory&) = delete;
    JTETokenFactory& operator=(const JTETokenFactory&) = delete;

    // A fresh token of the kind: empty texts and child rows, formatIndex -1,
    // marked dirty.
    JTEToken* Create(JTETokenTypes type);
    // A fresh token of the same kind as the given one; nothing else copied.
    JTEToken* Copy(JTEToken* token);
    // Frees every token, keeping the table's storage for the next parse.
    void FreeAll();

    int Count() const { return tokens.size(); }

private:
    QVector<JTEToken*> tokens;
};
