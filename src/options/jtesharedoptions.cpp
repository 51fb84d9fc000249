/*
 * Implements copy-on-write for JTESharedOptions: handles share one JTEOptions through a
 * shared_ptr, and assignment or edit copies the record only while another handle still holds it.
 */
#include "options/jtesharedoptions.h"

JTESharedOptions::JTESharedOptions()
    : m_record(std::make_shared<JTEOptions>())
{
}

JTESharedOptions::JTESharedOptions(const JTEOptions& options)
    : m_record(std::make_shared<JTEOptions>(options))
{
}

JTESharedOptions& JTESharedOptions::operator=(const JTEOptions& options)
{
    if (&options == m_record.get())
        return *this;
    if (m_record.use_count() == 1) {
        *m_record = options;
        return *this;
    }
    auto record = std::make_shared<JTEOptions>(options);
    // A new copy starts with ChangeToggle false, so the handle's own toggle is carried over by
    // hand.
    record->ChangeToggle = m_record->ChangeToggle;
    m_record = std::move(record);
    return *this;
}

JTEOptions& JTESharedOptions::edit()
{
    if (m_record.use_count() > 1) {
        auto record = std::make_shared<JTEOptions>(*m_record);
        record->ChangeToggle = m_record->ChangeToggle;
        m_record = std::move(record);
    }
    return *m_record;
}
