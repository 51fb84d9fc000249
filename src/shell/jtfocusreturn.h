#pragma once

#include <QtGlobal>
#include <functional>

class QWidget;

// Tells, from the application's focus changes, when the user comes back to
// the editor from another program after being away for more than a second.
// Focus moving between the editor's own windows and dialogs is no return.
class JTFocusReturn
{
public:
    // Milliseconds on a clock that never goes back.
    using Clock = std::function<qint64()>;

    // The shortest absence, in milliseconds, that counts as a return.
    static constexpr qint64 MinimumAbsence = 1001;

    // Reads the system's monotonic clock unless another clock is given.
    explicit JTFocusReturn(Clock clock = {});

    // Notes a focus change (a null widget is outside the application); true
    // when it brings the focus back after at least MinimumAbsence. Before
    // the focus has ever left, nothing is a return.
    bool focusChanged(QWidget* oldWidget, QWidget* newWidget);

private:
    Clock clock;
    // When the focus last left the application; negative while it never has.
    qint64 lostAt = -1;
};
