#pragma once

class JTEToken;

// Whether a token is drawn beginning or ending with a number: a number
// itself, or a construct whose leaf on that side is one (a power's or a
// subscript's script, a fraction's numerator or denominator, the contents
// of a bracket group on a side without a bracket, a marked or rooted base).
// Two such edges side by side read as one number, so a multiplication
// between them needs a visible sign.
namespace JTENumberEdges {

bool startsWithNumber(const JTEToken& token);
bool endsWithNumber(const JTEToken& token);

} // namespace JTENumberEdges
