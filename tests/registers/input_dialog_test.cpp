/*
 * Drives the TInPutf dialog through six cases: suppliers stored in PUSER under HCD and partners
 * stored in CUSTOMER under MCD, each added and edited, with partners opened both from the list and
 * from the picker. Each case builds the dialog from a SupplierInput or PartnerInput and checks
 * that its boxes show the record. It then overwrites the name box and clicks the OK button of the
 * page in use. Afterwards it compares storedKey() with the expected key, the table's row count
 * with the count taken before, and the stored name column with the typed text.
 */
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "registers/input_f.h"
#include "tests/registers/register_fixture.h"

namespace {

using InputDialog = RegisterTest;

// The dialog made with what it edits: it shows the record, stores what its
// boxes hold and gives back the stored key, a new number when adding and
// the record's own when editing, for a supplier and for a partner of the
// list and of the picker.
TEST_F(InputDialog, MadeWithARecordItStoresAndReturnsTheKey) {
  // Partner 5 exists before the loop so both partner edit cases have a CUSTOMER row to update, and
  // its GUBN matches the one the input carries.
  addPartner(0, 5, QStringLiteral("가나상사"), QStringLiteral("매입"));
  struct Case {
    const char* what;
    TInPutf::Mode mode;
    std::optional<TInPutf::PartnerPlace> place;  // none: a supplier
  };
  const Case cases[] = {
      {"supplier added", TInPutf::Mode::Add, std::nullopt},
      {"supplier edited", TInPutf::Mode::Edit, std::nullopt},
      {"list partner added", TInPutf::Mode::Add, TInPutf::PartnerPlace::List},
      {"list partner edited", TInPutf::Mode::Edit, TInPutf::PartnerPlace::List},
      {"picker partner added", TInPutf::Mode::Add, TInPutf::PartnerPlace::Picker},
      {"picker partner edited", TInPutf::Mode::Edit, TInPutf::PartnerPlace::Picker},
  };
  // n makes every typed name different. The list edit and the picker edit both write partner 5,
  // and the picker case must find its own name there, not the one left by the list case.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool editing = c.mode == TInPutf::Mode::Edit;
    const QString typed = QStringLiteral("새이름%1").arg(++n);
    // Partner cases read CUSTOMER by MCD and supplier cases read PUSER by HCD. The name column
    // differs as well; see storedName below.
    const QString table = c.place ? QStringLiteral("CUSTOMER") : QStringLiteral("PUSER");
    const QString key = c.place ? QStringLiteral("MCD") : QStringLiteral("HCD");
    // Counted before the dialog is made, so an add must raise the count by exactly one and an edit
    // must leave it unchanged.
    const int rows = countRows(QStringLiteral("select count(*) from ") + table);
    int expected = 0;
    std::optional<int> stored;
    if (!c.place) {
      SupplierInput s;
      if (editing) {
        s.hcd = 1;
        s.sangho = QStringLiteral("원래상사");
        s.tel = QStringLiteral("02-123-4567");
      }
      // An add expects one past the largest HCD, read before the dialog stores anything. An edit
      // expects the key the input carried.
      expected = editing ? 1 : countRows(QStringLiteral("select max(HCD) + 1 from PUSER"));
      TInPutf d(session, c.mode, s);
      // A supplier dialog opens on page 0, and its boxes must show the input's name and phone.
      EXPECT_EQ(d.page(), 0);
      EXPECT_EQ(d.SanghoEdit->text(), s.sangho);
      EXPECT_EQ(d.TelEdit->text(), s.tel);
      d.SanghoEdit->setText(typed);
      d.Ok0->click();
      stored = d.storedKey();
    } else {
      // List and picker partners use different pages, 1 and 2. Each page has its own name box,
      // phone box and OK button, so all three are chosen by place.
      const bool picker = *c.place == TInPutf::PartnerPlace::Picker;
      PartnerInput p;
      p.gubn = QStringLiteral("매입");
      if (editing) {
        p.mcd = 5;
        p.sangho = QStringLiteral("가나상사");
        p.tel = QStringLiteral("051-123-4567");
      }
      // The same rule as for suppliers, using CUSTOMER's MCD: the key given when editing, the next
      // number when adding.
      expected = editing ? 5 : countRows(QStringLiteral("select max(MCD) + 1 from CUSTOMER"));
      TInPutf d(session, c.mode, *c.place, p);
      EXPECT_EQ(d.page(), picker ? 2 : 1);
      QLineEdit* name = picker ? d.dSangHo : d.cSangHo;
      EXPECT_EQ(name->text(), p.sangho);
      EXPECT_EQ((picker ? d.dTel : d.cTel)->text(), p.tel);
      name->setText(typed);
      (picker ? d.mOk3 : d.mOk1)->click();
      stored = d.storedKey();
      // The kind passed in the input must reach the stored row under the expected key.
      EXPECT_EQ(partnerField(expected, QStringLiteral("GUBN")).toString(), QStringLiteral("매입"));
    }
    // No message box may have shown. When one did, its texts are printed joined by '|'.
    EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(countRows(QStringLiteral("select count(*) from ") + table), rows + (editing ? 0 : 1));
    // Reads the stored name back under the expected key: NSANGHO for a partner, SANGHO for a
    // supplier.
    const QVariant storedName =
        db().scalar(QStringLiteral("select %1 from %2 where %3=:K")
                        .arg(c.place ? QStringLiteral("NSANGHO") : QStringLiteral("SANGHO"), table, key),
                    {{QStringLiteral("K"), expected}});
    db().commit();
    EXPECT_EQ(storedName.toString(), typed);
  }
}

}  // namespace
