/*
 * Walks a column's chain link by link, gathering a pointer to each link's cell in top-to-bottom
 * order.
 */
#include "export_text/jtecolumnchain.h"

#include "model/jtetoken.h"

namespace JTEColumnChain {

QVector<const JTETokenList*> cells(const JTEToken& column)
{
    QVector<const JTETokenList*> out;
    const JTEToken* link = &column;
    // The size bound stops the walk after JTE_MAX_NESTING_DEPTH + 1 cells, so the loop ends even
    // on a chain that links back to itself.
    while (link && out.size() <= JTE_MAX_NESTING_DEPTH) {
        const JTETokenList* cell = nullptr;
        if (link->type == TK_COLUMN)
            cell = &link->columnCell();
        else if (link->type == TK_BRACKETS)
            cell = &link->contents();
        if (!cell || cell->IsEmpty())
            break;
        out.append(cell);
        link = link->type == TK_COLUMN ? link->columnRest().GetAt(0) : nullptr;
    }
    return out;
}

} // namespace JTEColumnChain
