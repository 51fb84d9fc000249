#pragma once

#include "options/jteoptions.h"

#include <memory>

// An options record that many equations read: copies of the handle share one
// record, and `edit` gives the handle a record of its own first. A paragraph
// holds thousands of equations with the same options, which then keep one
// record between them instead of a copy each.
//
// Assigning a record behaves as assigning JTEOptions does: the handle's
// ChangeToggle stays as it was.
class JTESharedOptions
{
public:
    // A record of its own with the defaults.
    JTESharedOptions();
    // A record of its own copied from `options` (ChangeToggle starts false,
    // as in a copy of the record).
    JTESharedOptions(const JTEOptions& options);
    JTESharedOptions& operator=(const JTEOptions& options);

    const JTEOptions& operator*() const { return *m_record; }
    const JTEOptions* operator->() const { return m_record.get(); }
    operator const JTEOptions&() const { return *m_record; }

    // The record for changing, no longer shared with other handles.
    JTEOptions& edit();
    // Whether both handles read the same record.
    bool sharesWith(const JTESharedOptions& other) const { return m_record == other.m_record; }

private:
    std::shared_ptr<JTEOptions> m_record;
};
