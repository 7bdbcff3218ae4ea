/*
 * Drives the supplier page of TbasUntf and its TInPutf dialog through their buttons, then reads
 * back what each action should leave: the PUSER row, the seal files in the program folder and the
 * settings. A fixture test first gives work a function that fills the dialog, then presses the
 * button that opens it, so the order of those two calls matters in every test. supplierField and
 * currentHcd read what the page stored and where its grid stands. The remaining tests call the
 * seal helpers and the supplier choice functions directly, without the window.
 */
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/program_folder.h"
#include "common/settings_keys.h"
#include "registers/bas_untf.h"
#include "registers/input_f.h"
#include "registers/supplier_choice.h"
#include "registers/supplier_sql.h"
#include "tests/registers/register_fixture.h"

namespace {

// Encodes a 20 by 12 picture of a single colour in the given format, entirely in memory; later
// checks compare exactly this size and colour after the register converts the picture.
QByteArray pictureBytes(const char* format, QColor colour) {
  QImage image(20, 12, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// Each test starts on page 0 of a TbasUntf built on the base fixture's session; page points into
// win, so it stays valid only as long as win does.
class SupplierRegister : public RegisterTest {
 protected:
  void SetUp() override {
    RegisterTest::SetUp();
    win = std::make_unique<TbasUntf>(session);
    win->setPage(0);
    page = win->supplierPage();
  }
  // The next modal window is the supplier dialog.
  void work(std::function<void(TInPutf*)> fill) {
    // The handler requires a TInPutf showing its first page, lets the test fill it, and hands the
    // dialog's own result back as the result of the modal.
    ui.onModal([fill](QDialog* dlg) {
      auto* d = qobject_cast<TInPutf*>(dlg);
      EXPECT_TRUE(d);
      EXPECT_EQ(d->page(), 0);
      fill(d);
      return d->result();
    });
  }
  // Reads one column of the supplier row with the given HCD and ends with a commit; the DJIMG
  // checks rely on a NULL column reading as a null QVariant.
  QVariant supplierField(int hcd, const QString& column) {
    QVariant v = db().scalar(QStringLiteral("select ") + column + QStringLiteral(" from PUSER where HCD=:HCD"),
                             {{QStringLiteral("HCD"), hcd}});
    db().commit();
    return v;
  }
  // HCD of the row the supplier grid stands on, which shows where the page moved after an add or a
  // delete.
  int currentHcd() { return page->suppliers()->value(QStringLiteral("HCD")).toInt(); }
  std::unique_ptr<TbasUntf> win;
  TSupplierPage* page = nullptr;
};

}  // namespace

// The fixture holds one supplier, so the loop adds HCD 2 to 5. Each dialog opens in Add mode with
// an empty name, the delete button appears once there are two suppliers, and after the fifth the
// add button is gone.
TEST_F(SupplierRegister, AddUpToFiveAndButtonsFollowTheCount) {
  page->FormShow();
  EXPECT_TRUE(page->AppBtn0->isVisibleTo(page));
  EXPECT_FALSE(page->DelBtn0->isVisibleTo(page));  // the last supplier cannot go
  for (int n = 2; n <= 5; ++n) {
    work([n](TInPutf* d) {
      EXPECT_EQ(d->mode(), TInPutf::Mode::Add);
      EXPECT_TRUE(d->SanghoEdit->text().isEmpty());
      d->SanghoEdit->setText(QStringLiteral("상사") + QString::number(n) + QString(20, QChar(0xAC00)));
      d->TelEdit->setText(QStringLiteral("02-555-1234"));
      d->SanoEdit->setText(QStringLiteral("123-45- 67890"));
      d->Ok0->click();
    });
    page->AppBtn0Click();
    EXPECT_EQ(currentHcd(), n);
    EXPECT_TRUE(page->DelBtn0->isVisibleTo(page));
  }
  EXPECT_FALSE(page->AppBtn0->isVisibleTo(page));
  // The typed name was 상사, the digit and 20 more syllables. At two bytes a syllable and one for
  // the digit, 상사5 takes 5 bytes and 12 more syllables reach 29; a 13th would make 31, past 30, so
  // the cut falls on a whole syllable.
  EXPECT_EQ(supplierField(5, QStringLiteral("SANGHO")).toString(),
            QStringLiteral("상사5") + QString(12, QChar(0xAC00)));  // 30 bytes, whole syllables
  // The area code is right-aligned in four places inside the parentheses, and the blank typed
  // inside the business number is dropped.
  EXPECT_EQ(supplierField(5, QStringLiteral("MTEL")).toString(), QStringLiteral("(  02) 555-1234"));
  EXPECT_EQ(supplierField(5, QStringLiteral("BSNO")).toString(), QStringLiteral("123-45-67890"));
  EXPECT_EQ(supplierField(5, QStringLiteral("DJUSER")).toInt(), 0);
  EXPECT_TRUE(supplierField(5, QStringLiteral("DJIMG")).isNull());
}

// Editing the single supplier: a PNG picked through the file dialog is stored as a bitmap, rebuilt
// as a seal file when the dialog opens again, and removed with RemoveSeal.
TEST_F(SupplierRegister, SealRoundTripThroughTheDatabase) {
  const QByteArray png = pictureBytes("PNG", Qt::red);
  folder.writeBytes(QStringLiteral("seal.png"), png);
  page->FormShow();
  work([&](TInPutf* d) {
    EXPECT_EQ(d->mode(), TInPutf::Mode::Edit);
    EXPECT_TRUE(d->imgDir->text().isEmpty());
    // The trailing blanks do not reach the seal file name, which becomes 상사.bmp.
    d->SanghoEdit->setText(QStringLiteral("상사  "));
    ui.chooseFile(folder.file(QStringLiteral("seal.png")));
    d->imgBtnClick();
    EXPECT_FALSE(d->dojmge->pixmap().isNull());
    d->dojOk->setChecked(true);
    d->Ok0->click();
  });
  page->EdtBtn0Click();
  // The dialog offers every picture type the register reads, all at once first.
  ASSERT_FALSE(ui.fileDialogs().empty());
  const QStringList filters = ui.fileDialogs().back().request.filters;
  ASSERT_FALSE(filters.isEmpty());
  // Both lower- and upper-case PNG and JPG patterns must be in that first filter.
  for (const char* pattern : {"*.bmp", "*.png", "*.jpg", "*.jpeg", "*.PNG", "*.JPG"})
    EXPECT_TRUE(filters.first().contains(QLatin1String(pattern))) << pattern << " " << filters.join(u'|').toStdString();
  EXPECT_EQ(supplierField(1, QStringLiteral("DJUSER")).toInt(), 1);
  // The picked PNG is kept as a bitmap, the same picture.
  const QByteArray stored = supplierField(1, QStringLiteral("DJIMG")).toByteArray();
  // BM is the bitmap file signature; on a mismatch the first eight bytes are printed in hex.
  EXPECT_TRUE(stored.startsWith("BM")) << stored.left(8).toHex().toStdString();
  EXPECT_EQ(QImage::fromData(stored).pixelColor(3, 3), QColor(Qt::red));
  EXPECT_FALSE(page->DjImage->pixmap().isNull());
  EXPECT_TRUE(page->vDjuser->isChecked());

  // The seal file is missing: editing makes it again from the database.
  const QString sealFile = folder.file(QStringLiteral("상사.bmp"));
  // Saving leaves no seal file behind; the next opening of the dialog writes it.
  ASSERT_FALSE(QFile::exists(sealFile));
  work([&](TInPutf* d) {
    EXPECT_EQ(d->imgDir->text(), sealFile);
    EXPECT_TRUE(d->dojOk->isChecked());
    // The rebuilt file has the size and colour of the red 20 by 12 picture picked above.
    QImage back(sealFile);
    EXPECT_EQ(back.size(), QSize(20, 12));
    EXPECT_EQ(back.pixelColor(3, 3), QColor(Qt::red));
    d->Vode0->click();
  });
  page->EdtBtn0Click();

  // F12 removes the seal: the file and the stored picture.
  page->RemoveSeal();
  EXPECT_FALSE(QFile::exists(sealFile));
  EXPECT_EQ(supplierField(1, QStringLiteral("DJUSER")).toInt(), 0);
  EXPECT_TRUE(supplierField(1, QStringLiteral("DJIMG")).isNull());
  EXPECT_TRUE(page->DjImage->pixmap().isNull());
}

// PNG and JPG are re-encoded as BMP of the same size, while bytes that decode as no picture, or no
// bytes at all, give an empty result.
TEST(SealBitmap, PicturesOfEveryTypeAreKeptAsBitmaps) {
  const QByteArray bmp = pictureBytes("BMP", Qt::green);
  EXPECT_EQ(SealBitmap(bmp), bmp);  // a bitmap stays byte for byte
  for (const char* format : {"PNG", "JPG"}) {
    const QByteArray b = SealBitmap(pictureBytes(format, Qt::green));
    EXPECT_TRUE(b.startsWith("BM")) << format;
    const QImage back = QImage::fromData(b);
    EXPECT_EQ(back.size(), QSize(20, 12)) << format;
    // JPG is lossy, so the green channel may miss 255 by up to 7.
    EXPECT_LT(qAbs(back.pixelColor(5, 5).green() - 255), 8) << format;
  }
  EXPECT_TRUE(SealBitmap(QByteArray("not a picture")).isEmpty());
  EXPECT_TRUE(SealBitmap(QByteArray()).isEmpty());
}

// A pasted picture is stored for the new supplier; unticking dojOk on a later edit clears DJUSER
// and DJIMG and leaves bakup.bmp in the program folder.
TEST_F(SupplierRegister, PastedSealAndUncheckingKeepsABackup) {
  page->FormShow();
  QApplication::clipboard()->setImage(QImage::fromData(pictureBytes("PNG", Qt::blue)));
  work([&](TInPutf* d) {
    d->SanghoEdit->setText(QStringLiteral("붙임상사"));
    // imgPasteClick takes the clipboard image set above, points imgDir at the seal file named
    // after the typed name and ticks dojOk.
    d->imgPasteClick();
    EXPECT_EQ(d->imgDir->text(), folder.file(QStringLiteral("붙임상사.bmp")));
    EXPECT_TRUE(d->dojOk->isChecked());
    d->Ok0->click();
  });
  // The new supplier gets HCD 2 and becomes the current row, so the next edit works on it.
  page->AppBtn0Click();
  const QByteArray stored = supplierField(2, QStringLiteral("DJIMG")).toByteArray();
  EXPECT_TRUE(stored.startsWith("BM"));
  EXPECT_EQ(QImage::fromData(stored).pixelColor(1, 1), QColor(Qt::blue));
  work([&](TInPutf* d) {
    d->dojOk->click();  // unchecked by the user
    EXPECT_TRUE(d->imgDir->text().isEmpty());
    d->Ok0->click();
  });
  page->EdtBtn0Click();
  EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("bakup.bmp"))));
  EXPECT_EQ(supplierField(2, QStringLiteral("DJUSER")).toInt(), 0);
  EXPECT_TRUE(supplierField(2, QStringLiteral("DJIMG")).isNull());
}

// A text file named .bmp is refused when picked, leaving imgDir empty, and again when saved, so
// nothing reaches the row.
TEST_F(SupplierRegister, NotAPictureStoresNothing) {
  folder.writeBytes(QStringLiteral("fake.bmp"), QByteArray("this is text, not a picture"));
  page->FormShow();
  work([&](TInPutf* d) {
    ui.chooseFile(folder.file(QStringLiteral("fake.bmp")));
    d->imgBtnClick();
    EXPECT_TRUE(d->imgDir->text().isEmpty());
    // Typed by hand: refused when saving, the dialog stays.
    d->imgDir->setText(folder.file(QStringLiteral("fake.bmp")));
    d->dojOk->setChecked(true);
    d->Ok0->click();
    EXPECT_EQ(d->storedKey(), std::nullopt);
    d->Vode0->click();
  });
  page->EdtBtn0Click();
  // One kNotAPicture message for each refusal: the pick and the save.
  EXPECT_EQ(ui.messageTexts(), (QStringList{kNotAPicture, kNotAPicture}));
  EXPECT_EQ(supplierField(1, QStringLiteral("DJUSER")).toInt(), 0);
  EXPECT_TRUE(supplierField(1, QStringLiteral("DJIMG")).isNull());
}

// Supplier 3, both the last row and the session's supplier, is deleted after two confirmations;
// every table loses its HCD 3 rows while the HCD 0 partner and supplier 2's rows stay.
TEST_F(SupplierRegister, DeleteTakesItsDataAndAsksTwice) {
  addSupplier(2, QStringLiteral("둘째"));
  addSupplier(3, QStringLiteral("셋째"));
  // The first argument is the HCD, so the three partners belong to HCD 0, 3 and 2.
  addPartner(0, 1, QStringLiteral("공통"));
  addPartner(3, 2, QStringLiteral("셋째의"));
  addPartner(2, 3, QStringLiteral("둘째의"));
  for (int hcd : {2, 3}) {
    db().execute(QStringLiteral("insert into DUTYFLST (HCD, FCD, TAG) values (:H, :F, 'F')"),
                 {{QStringLiteral("H"), hcd}, {QStringLiteral("F"), hcd}});
    db().execute(QStringLiteral("insert into DUTYSLST (HCD, SCD, ORDERF, TAG) values (:H, :F, 1, 'S')"),
                 {{QStringLiteral("H"), hcd}, {QStringLiteral("F"), hcd}});
  }
  db().commit();
  session.setSupplierHcd(3);
  page->FormShow();
  page->Requery(3);
  ui.answers({true, false});  // the second question stops it
  page->DelBtn0Click();
  // The stopped delete touched nothing: the fixture's supplier plus 2 and 3 are still there.
  EXPECT_EQ(countRows(QStringLiteral("select count(*) from PUSER")), 3);
  ui.answers({true, true});
  page->DelBtn0Click();
  EXPECT_EQ(countRows(QStringLiteral("select count(*) from PUSER where HCD=3")), 0);
  EXPECT_EQ(countRows(QStringLiteral("select count(*) from CUSTOMER where HCD=3")), 0);
  EXPECT_EQ(countRows(QStringLiteral("select count(*) from DUTYFLST where HCD=3")), 0);
  EXPECT_EQ(countRows(QStringLiteral("select count(*) from DUTYSLST where HCD=3")), 0);
  EXPECT_EQ(countRows(QStringLiteral("select count(*) from CUSTOMER")), 2);  // shared and supplier 2's stay
  EXPECT_EQ(countRows(QStringLiteral("select count(*) from DUTYFLST")), 1);
  EXPECT_EQ(currentHcd(), 2);  // the last row went: the one before
  // The deleted supplier was the current one: its neighbour takes over.
  EXPECT_EQ(session.supplierHcd(), 2);
  EXPECT_EQ(cfg::Read(cfg::fSangho, QString()), QStringLiteral("둘째"));
}

// OpenSupplierChoice fills the combo and label from PUSER and writes the chosen supplier's fields
// into the settings; SelectSupplierByName switches by name and rewrites them.
TEST_F(SupplierRegister, SwitchingTheCurrentSupplierRewritesTheSettings) {
  QComboBox choice;
  QLabel label;
  OpenSupplierChoice(session, &choice, &label);  // one supplier: hidden, the largest HCD
  EXPECT_TRUE(choice.isHidden());
  EXPECT_EQ(session.supplierHcd(), 1);
  EXPECT_EQ(cfg::Read(cfg::fSangho, QString()), QStringLiteral("(주)샘플상사"));

  db().execute(
      QStringLiteral("insert into PUSER (HCD, SANGHO, BSNO, MNAME, DJUSER) values (2, '둘째상사', "
                     "'222-22-22222', '이대표', 1)"));
  db().commit();
  // PUSERCD holds the choice, so with two suppliers the combo is shown and picks HCD 2.
  cfg::Write(cfg::PUSERCD, 2);
  OpenSupplierChoice(session, &choice, &label);
  EXPECT_FALSE(choice.isHidden());
  EXPECT_EQ(choice.currentText(), QStringLiteral("둘째상사"));
  EXPECT_EQ(cfg::Read(cfg::fSaNo, QString()), QStringLiteral("222-22-22222"));
  // dojuser follows DJUSER of the chosen row: true for supplier 2, false again once supplier 1 is
  // selected.
  EXPECT_TRUE(cfg::Read(cfg::dojuser, false));
  SelectSupplierByName(session, QStringLiteral("(주)샘플상사"));
  EXPECT_EQ(session.supplierHcd(), 1);
  EXPECT_EQ(cfg::Read(cfg::PUSERCD, -1), 1);
  EXPECT_EQ(cfg::Read(cfg::fName, QString()), QStringLiteral("홍길동"));
  EXPECT_FALSE(cfg::Read(cfg::dojuser, true));
}

// A trigger raising an exception on every DUTYSLST delete makes the delete of supplier 2 fail
// after both confirmations: one message, no row gone from PUSER or CUSTOMER, and the grid back on
// supplier 2.
TEST_F(SupplierRegister, FailedDeleteLeavesEverythingAndReselects) {
  addSupplier(2, QStringLiteral("둘째"));
  addPartner(2, 1, QStringLiteral("둘째의"));
  db().execute(QStringLiteral("insert into DUTYSLST (HCD, SCD, ORDERF, TAG) values (2, 1, 1, 'S')"));
  db().commit();
  // The exception is created and committed before the trigger that raises it.
  db().execute(QStringLiteral("CREATE EXCEPTION E_NO 'no'"));
  db().commit();
  db().execute(QStringLiteral("CREATE TRIGGER T_NO FOR DUTYSLST BEFORE DELETE AS BEGIN EXCEPTION E_NO; END"));
  db().commit();
  page->FormShow();
  page->Requery(2);
  ui.answers({true, true});
  page->DelBtn0Click();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages().at(0).caption, QStringLiteral("삭제실패"));
  EXPECT_EQ(ui.messages().at(0).text, QStringLiteral("삭제에 실패했습니다. 다시 시도해 주세요."));
  EXPECT_EQ(countRows(QStringLiteral("select count(*) from PUSER")), 2);  // all or nothing
  EXPECT_EQ(countRows(QStringLiteral("select count(*) from CUSTOMER")), 1);
  EXPECT_EQ(currentHcd(), 2);
}

// A seal file left in the program folder from an earlier edit must not bring
// back the old picture once a new one is stored.
TEST_F(SupplierRegister, ANewSealIsNotUndoneByAnOldSealFile) {
  folder.writeBytes(QStringLiteral("red.png"), pictureBytes("PNG", Qt::red));
  folder.writeBytes(QStringLiteral("blue.png"), pictureBytes("PNG", Qt::blue));
  page->FormShow();
  // Picks a file in the dialog, ticks dojOk and saves; work is called before EdtBtn0Click so the
  // handler is in place when the dialog opens.
  auto chooseAndSave = [&](const QString& file) {
    work([&](TInPutf* d) {
      ui.chooseFile(folder.file(file));
      d->imgBtnClick();
      d->dojOk->setChecked(true);
      d->Ok0->click();
    });
    page->EdtBtn0Click();
  };
  chooseAndSave(QStringLiteral("red.png"));
  // Opening the dialog makes the seal file (red); then a blue seal is chosen.
  work([&](TInPutf* d) { d->Vode0->click(); });
  page->EdtBtn0Click();
  // SealFileName gives the path built from the current SANGHO; the file written on opening still
  // holds red.
  const QString sealFile = SealFileName(page->suppliers()->text(QStringLiteral("SANGHO")));
  ASSERT_EQ(QImage(sealFile).pixelColor(1, 1), QColor(Qt::red));
  chooseAndSave(QStringLiteral("blue.png"));
  // Edited again and saved unchanged: the stored seal stays blue.
  work([&](TInPutf* d) {
    // On this opening the file already holds blue, so the red file left earlier did not win over
    // the stored picture.
    EXPECT_EQ(d->imgDir->text(), sealFile);
    EXPECT_EQ(QImage(sealFile).pixelColor(1, 1), QColor(Qt::blue));
    d->Ok0->click();
  });
  page->EdtBtn0Click();
  EXPECT_EQ(QImage::fromData(supplierField(1, QStringLiteral("DJIMG")).toByteArray()).pixelColor(1, 1),
            QColor(Qt::blue));
}

// SealFileName trims trailing blanks and turns each slash, backslash, colon, star, question mark,
// double quote, angle bracket and bar into an underscore, keeping parentheses, ampersands and
// inner blanks; the file sits in the program folder.
TEST_F(SupplierRegister, SealFileNamesFromTradeNamesAFileNameCannotHold) {
  struct Case {
    const char* sangho;
    const char* file;
  };
  // clang-format off
  const Case cases[] = {
      {"상사  ",          "상사.bmp"},
      {"A/B상사",         "A_B상사.bmp"},
      {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i.bmp"},
      {"(주)가나 & 다라", "(주)가나 & 다라.bmp"},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(SealFileName(QString::fromUtf8(c.sangho)), folder.file(QString::fromUtf8(c.file))) << c.sangho;

  // A supplier named with "/" and a seal is edited and saved; editing again
  // finds the file it wrote.
  folder.writeBytes(QStringLiteral("seal.png"), pictureBytes("PNG", Qt::red));
  // The name typed with a slash is stored in SANGHO as it is; only the seal file name is changed.
  page->FormShow();
  work([&](TInPutf* d) {
    d->SanghoEdit->setText(QStringLiteral("A/B상사"));
    ui.chooseFile(folder.file(QStringLiteral("seal.png")));
    d->imgBtnClick();
    d->dojOk->setChecked(true);
    d->Ok0->click();
  });
  page->EdtBtn0Click();
  EXPECT_EQ(supplierField(1, QStringLiteral("SANGHO")).toString(), QStringLiteral("A/B상사"));
  EXPECT_EQ(supplierField(1, QStringLiteral("DJUSER")).toInt(), 1);
  const QByteArray png = pictureBytes("PNG", Qt::blue);
  const QString blue = folder.file(QStringLiteral("blue.png"));
  folder.writeBytes(QStringLiteral("blue.png"), png);
  work([&](TInPutf* d) {
    EXPECT_EQ(d->imgDir->text(), folder.file(QStringLiteral("A_B상사.bmp")));
    ui.chooseFile(blue);
    d->imgBtnClick();
    d->Ok0->click();
  });
  page->EdtBtn0Click();
  EXPECT_EQ(supplierField(1, QStringLiteral("DJIMG")).toByteArray(), SealBitmap(png));  // kept as a bitmap

  // A seal written under the old name (the trade name as it is) is still read.
  const QString old = folder.file(QStringLiteral("가:나.bmp"));
  ASSERT_TRUE(WriteSealFile(pictureBytes("BMP", Qt::green), old));
  // With only the unreplaced name on disk, SealFileToRead trims the blank and falls back to it.
  EXPECT_EQ(SealFileToRead(QStringLiteral("가:나 ")), old);
  ASSERT_TRUE(WriteSealFile(pictureBytes("BMP", Qt::green), SealFileName(QStringLiteral("가:나"))));
  // Once the replaced name exists as well, that one is returned.
  EXPECT_EQ(SealFileToRead(QStringLiteral("가:나")), folder.file(QStringLiteral("가_나.bmp")));
}
