#pragma once

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

// Helpers of the editor and wizard tests.

// The character format of the character before `position` in the box.
inline QTextCharFormat formatAt(QTextEdit* box, int position)
{
    QTextCursor cursor(box->document());
    cursor.setPosition(position);
    return cursor.charFormat();
}

// Fills the named line edits ("name=text") of the dialog and presses its OK.
inline void fillAndAccept(QWidget* dialog, const QStringList& fields)
{
    for (const QString& field : fields) {
        const int equals = field.indexOf(QLatin1Char('='));
        auto* edit = dialog->findChild<QLineEdit*>(field.left(equals));
        QVERIFY2(edit, qPrintable(field));
        edit->setText(field.mid(equals + 1));
    }
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}
