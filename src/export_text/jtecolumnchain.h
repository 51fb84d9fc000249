#pragma once

#include <QVector>

class JTEToken;
class JTETokenList;

// The cells of a stacked column, top to bottom, as every export notation
// writes them. A column token holds its own cell and, first in its rest, the
// next link of the chain: a further column, or the bracket group whose
// contents are the last cell. The chain ends at an empty cell (which is not
// taken) and at a link of any other kind.
namespace JTEColumnChain {

QVector<const JTETokenList*> cells(const JTEToken& column);

} // namespace JTEColumnChain
