/*
 * Checks the page switching, storing and closing rules of JTTreeProperties with two SpyPage pages
 * that share one Record. A page copies the record's value into its control when shown and copies
 * it back when stored, and appends a line to a shared log on every call, so a test can compare the
 * exact order of calls. SpyDialog adds the two pages and logs when defaults are kept;
 * TestPropertiesFramework resets the record, log and deletion count before each test.
 */
#include "prefs/jtpropertiespage.h"
#include "prefs/jttreeproperties.h"
#include "jttest.h"

#include <QPushButton>

// A record of one number, and pages that keep it in a control of their own
// and log every call of the framework.
struct Record
{
    int value = 0;
};

class SpyPage : public JTPropertiesPage
{
    Q_OBJECT

public:
    SpyPage(QString name, Record* record, QStringList* log, int* deletions)
        : name_(std::move(name)), record_(record), log_(log), deletions_(deletions)
    {
    }
    // Counts each destruction so a test can check that each page is deleted exactly once.
    ~SpyPage() override { ++*deletions_; }

    int control = 0;

public slots:
    // Stores, then shows, so one call logs "stored" then "shown".
    void update() override
    {
        updateOptions();
        updateWidgets();
    }
    void updateWidgets() override
    {
        *log_ << name_ + QStringLiteral(" shown");
        control = record_->value;
    }
    void setDefaultFocus() override { *log_ << name_ + QStringLiteral(" focus"); }
    void updateOptions()
    {
        *log_ << name_ + QStringLiteral(" stored");
        record_->value = control;
    }

private:
    QString name_;
    Record* record_;
    QStringList* log_;
    int* deletions_;
};

class SpyDialog : public JTTreeProperties
{
    Q_OBJECT

public:
    SpyDialog(Record* record, QStringList* log, int* deletions, bool showSetAsDefault = true)
        : JTTreeProperties(showSetAsDefault)
        , log_(log)
    {
        // Built without a parent; addWidget gives them to the dialog, whose destruction deletes
        // both, as the last test checks.
        a = new SpyPage(QStringLiteral("A"), record, log, deletions);
        b = new SpyPage(QStringLiteral("B"), record, log, deletions);
        addWidget(QStringLiteral("Page A"), a);
        addWidget(QStringLiteral("Page B"), b);
        // Entering A logs "A shown" and "A focus" while the dialog is still being built.
        setCurrentItem(a);
    }

    SpyPage* a;
    SpyPage* b;

public slots:
    void setAsDefault() override
    {
        // The base call stores the page shown, logging "stored" and "shown", before the dialog's
        // own line.
        updateDefaultsFromPage();
        *log_ << QStringLiteral("defaults kept");
    }

private:
    QStringList* log_;
};

class TestPropertiesFramework : public QObject
{
    Q_OBJECT

private:
    Record record;
    QStringList log;
    int deletions = 0;

private slots:
    // Runs before each test function, so no log line or value carries over.
    void init()
    {
        record = Record();
        log.clear();
        deletions = 0;
    }

    void opensOnTheFirstPageFilledFromTheRecord()
    {
        record.value = 7;
        SpyDialog dialog(&record, &log, &deletions);
        QCOMPARE(log, QStringList({"A shown", "A focus"}));
        QCOMPARE(dialog.currentPage(), dialog.a);
        QCOMPARE(dialog.ui.stackedWidget->currentWidget(), dialog.a);
        QCOMPARE(dialog.ui.tree->currentRow(), 0);
        QCOMPARE(dialog.a->control, 7);
        QCOMPARE(dialog.ui.tree->count(), 2);
        QCOMPARE(dialog.ui.tree->item(1)->text(), QStringLiteral("Page B"));
    }

    void leavingAPageStoresItAndEnteringOneFillsIt()
    {
        SpyDialog dialog(&record, &log, &deletions);
        // Drops the lines logged during construction.
        log.clear();
        dialog.a->control = 3;
        dialog.ui.tree->setCurrentRow(1);
        // Leaving A stored 3 into the record and entering B showed it.
        QCOMPARE(dialog.b->control, 3); // A's change is seen on B
        dialog.b->control = 4;
        dialog.ui.tree->setCurrentRow(0);
        // Each tree switch stores and re-shows the page left, then shows the page entered; no
        // focus line is logged.
        QCOMPARE(log, QStringList({"A stored", "A shown", "B shown", "B stored", "B shown", "A shown"}));
        QCOMPARE(dialog.a->control, 4);
        QCOMPARE(dialog.currentPage(), dialog.a);
        QCOMPARE(dialog.ui.stackedWidget->currentWidget(), dialog.a);

        log.clear();
        // Selecting the row already current calls no page method.
        dialog.ui.tree->setCurrentRow(0);
        QCOMPARE(log, QStringList());
    }

    void okStoresOnlyThePageShown()
    {
        SpyDialog dialog(&record, &log, &deletions);
        log.clear();
        dialog.a->control = 5;
        dialog.ui.buttonBox->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Only the page shown is stored; B does not appear.
        QCOMPARE(log, QStringList({"A stored", "A shown"}));
        QCOMPARE(record.value, 5);
    }

    void cancelKeepsWhatAPageSwitchStored()
    {
        SpyDialog dialog(&record, &log, &deletions);
        dialog.a->control = 5;
        // The switch stores A's 5 into the record.
        dialog.ui.tree->setCurrentRow(1);
        dialog.b->control = 6;
        log.clear();
        dialog.ui.buttonBox->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Cancel calls nothing, so B's 6 never reaches the record.
        QCOMPARE(log, QStringList());
        QCOMPARE(record.value, 5);
    }

    void applyAndSetAsDefaultStoreThePageShownAndLeaveTheDialogOpen()
    {
        SpyDialog dialog(&record, &log, &deletions);
        // Shown so that isVisible can prove the buttons leave it open.
        dialog.show();
        log.clear();
        dialog.a->control = 8;
        dialog.ui.applyButton->click();
        QCOMPARE(record.value, 8);
        dialog.a->control = 9;
        dialog.ui.setAsDefault->click();
        QCOMPARE(log, QStringList({"A stored", "A shown", "A stored", "A shown", "defaults kept"}));
        QCOMPARE(record.value, 9);
        QVERIFY(dialog.isVisible());
    }

    void setAsDefaultButtonFollowsTheFlag()
    {
        SpyDialog shown(&record, &log, &deletions, true);
        SpyDialog hidden(&record, &log, &deletions, false);
        // isHidden, not isVisible, because neither dialog is shown.
        QVERIFY(!shown.ui.setAsDefault->isHidden());
        QVERIFY(hidden.ui.setAsDefault->isHidden());
        QVERIFY(!hidden.ui.applyButton->isHidden());
    }

    void selectingByPointer()
    {
        SpyDialog dialog(&record, &log, &deletions);
        log.clear();
        // A null page changes nothing and logs nothing.
        dialog.setCurrentItem(nullptr);
        QCOMPARE(log, QStringList());
        dialog.setCurrentItem(dialog.b);
        // Selecting by pointer, unlike by tree row, also logs the focus call, and the tree row
        // follows.
        QCOMPARE(log, QStringList({"A stored", "A shown", "B shown", "B focus"}));
        QCOMPARE(dialog.ui.tree->currentRow(), 1);
    }

    void aDialogWithoutPagesStillCloses()
    {
        struct Empty : JTTreeProperties
        {
            Empty() : JTTreeProperties(false) {}
            void setAsDefault() override {}
        } dialog;
        QCOMPARE(dialog.currentPage(), nullptr);
        // Apply and accept must work with no current page.
        dialog.ui.applyButton->click();
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void pagesAreDeletedOnceWithTheDialog()
    {
        {
            SpyDialog dialog(&record, &log, &deletions);
            dialog.ui.tree->setCurrentRow(1);
            QCOMPARE(deletions, 0);
        }
        // Both pages are deleted once, B included after it was entered.
        QCOMPARE(deletions, 2);
    }
};

JT_TEST_MAIN(TestPropertiesFramework)
#include "tst_propertiesframework.moc"
