#include "model/jtetokenfactory.h"

#include "model/jtetoken.h"

JTETokenFactory::JTETokenFactory()
{
    tokens.reserve(100);
}

JTETokenFactory::~JTETokenFactory()
{
    FreeAll();
}

JTEToken* JTETokenFactory::Create(JTETokenTypes type)
{
    auto* token = new JTEToken(type);
    tokens.append(token);
    return token;
}

JTEToken* JTETokenFactory::Copy(JTEToken* token)
{
    return Create(token ? token->type : TK_ERROR);
}

void JTETokenFactory::FreeAll()
{
    qDeleteAll(tokens);
    // resize(0) keeps the reserved storage, unlike clear().
    tokens.resize(0);
}
