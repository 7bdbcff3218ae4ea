// The document editor's fields and cells: what each takes, the checks on
// leaving them, the input method, F11 and the headings.
#include "tests/editors/editor_flow_fixture.h"

TEST_F(EditorFlowTest, IndividualReceiverAndFieldChecks) {
  open(DocumentKind::TaxInvoice, 0, [&](TdutytUntf& w) {
    // A 7-digit date is refused and the focus stays.
    w.grDay->setFocus();
    w.grDay->selectAll();
    type(QStringLiteral("2007527"));
    enter();
    EXPECT_EQ(ui.messageTexts(), QStringList{QStringLiteral("날짜입력 형식이 틀렸습니다. 예)2007.05.27")});
    EXPECT_EQ(focused(), w.grDay);
    ui.clear();
    w.grDay->setText(QStringLiteral("2026.02.30"));  // no calendar check
    enter();
    EXPECT_EQ(focused(), w.grEdit);
    EXPECT_EQ(w.DayEdt->text(), QStringLiteral("2026.02.30"));

    w.Gbn->setCurrentIndex(1);
    EXPECT_EQ(w.xPage->currentWidget(), w.JuMinNo);
    EXPECT_EQ(focused(), w.JuMinNo);
    // An invalid resident number: No sends the focus back, Yes accepts it.
    type(QStringLiteral("8001011234567"));
    ui.answer(false);
    enter();
    EXPECT_EQ(focused(), w.JuMinNo);
    EXPECT_EQ(ui.questionTexts(), QStringList{QStringLiteral("올바르지 못한 주민등록번호입니다. 허용하시겠습니까?")});
    w.JuMinNo->setText(QStringLiteral("800101-1234560"));
    enter();
    EXPECT_EQ(focused(), w.bSangho);
    type(QStringLiteral("김개인"));
    TypeGridRow(w.dGrid, 0, {QStringLiteral("상품"), QString(), QStringLiteral("2"), QStringLiteral("5000")});
    w.mOk1->click();
  });
  const DbResult h = rows(QStringLiteral("select NBSINSNO, NNEW, NSANGHO, MDAY, COST, VAT from DutyFlst"));
  ASSERT_EQ(h.rows.size(), 1u);
  EXPECT_EQ(at(h, 0, "NBSINSNO").toString(), QStringLiteral("P8001011234560"));
  EXPECT_EQ(at(h, 0, "NNEW").toInt(), 1);
  EXPECT_EQ(at(h, 0, "NSANGHO").toString(), QStringLiteral("김개인"));
  EXPECT_EQ(at(h, 0, "MDAY").toString(), QStringLiteral("2026.02.30"));
  EXPECT_EQ(at(h, 0, "COST").toDouble(), 10000.0);
  EXPECT_EQ(at(h, 0, "VAT").toDouble(), 1000.0);
}

// Three stored lines, opened and changed to two.
// 권 and 호 are whole numbers: a text that is none ("1-2", a lone "-") is
// refused as the box is left and when storing, never stored as 0.
TEST_F(EditorFlowTest, BookAndIssueNumbersAreWholeNumbers) {
  open(DocumentKind::TaxInvoice, 0, [&](TdutytUntf& w) {
    w.DtyfNo->setFocus();
    w.DtyfNo->clear();
    type(QStringLiteral("1-2"));
    enter();
    EXPECT_EQ(ui.messageTexts(), QStringList{QStringLiteral("권 칸에는 숫자만 입력할 수 있습니다. (\"1-2\")")});
    EXPECT_EQ(focused(), w.DtyfNo);
    ui.clear();
    w.DtyfNo->clear();
    type(QStringLiteral("12"));
    enter();
    EXPECT_EQ(focused(), w.DtyeNo);
    TypeGridRow(w.dGrid, 0, {QStringLiteral("상품"), QString(), QStringLiteral("2"), QStringLiteral("5000")});
    w.DtyeNo->setText(QStringLiteral("-"));  // never left through its check: the store refuses it
    w.mOk1->click();
    EXPECT_EQ(ui.messageTexts(), QStringList{QStringLiteral("호 칸에는 숫자만 입력할 수 있습니다. (\"-\")")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from DutyFlst")), 0);
    EXPECT_TRUE(w.isVisible());
    w.DtyeNo->setText(QStringLiteral("-7"));
    w.mOk1->click();
  });
  const DbResult h = rows(QStringLiteral("select DTYFNO, DTYENO from DutyFlst"));
  ASSERT_EQ(h.rows.size(), 1u);
  EXPECT_EQ(at(h, 0, "DTYFNO").toInt(), 12);
  EXPECT_EQ(at(h, 0, "DTYENO").toInt(), -7);
}

// Every digits-only box of the editor tells the input method to stay out;
// text fields do not.
TEST_F(EditorFlowTest, DigitsOnlyBoxesLeaveTheInputMethodOut) {
  open(DocumentKind::TaxInvoice, 0, [&](TdutytUntf& w) {
    auto enabled = [](QLineEdit* box) {
      QInputMethodQueryEvent query(Qt::ImEnabled);
      QApplication::sendEvent(box, &query);
      return query.value(Qt::ImEnabled).toBool();
    };
    for (QLineEdit* box : {w.aTel, w.bTel, w.DtyfNo, w.DtyeNo, w.DtysNo, w.grDay, w.DayEdt,
                           static_cast<QLineEdit*>(w.aSaNo), static_cast<QLineEdit*>(w.bSaNo),
                           static_cast<QLineEdit*>(w.JuMinNo), w.Cashmy, w.Checkmy, w.Billmy, w.Creditmy})
      EXPECT_FALSE(enabled(box)) << box->objectName().toStdString();
    for (QLineEdit* box : {w.grEdit, w.aSangho, w.bName, w.bAddr, w.bMail, w.DtyEtc})
      EXPECT_TRUE(enabled(box)) << box->objectName().toStdString();
    // Payment boxes take thousands separators as typed.
    w.Cashmy->setFocus();
    w.Cashmy->clear();
    type(QStringLiteral("1,5a00"));
    EXPECT_EQ(w.Cashmy->text(), QStringLiteral("1,500"));
    w.reject();
  });
}

// Hangul from the input method is refused in the amount columns, as letters
// typed there are, and taken in the text columns.
TEST_F(EditorFlowTest, HangulInputIsRefusedInAmountCells) {
  open(DocumentKind::TaxInvoice, 0, [&](TdutytUntf& w) {
    THStringGrid* g = w.dGrid;
    g->setFocus();
    g->setCurrentCell(0, 3);  // quantity
    QInputMethodEvent composed(QString(), {});
    composed.setCommitString(QStringLiteral("가"));
    QApplication::sendEvent(g, &composed);
    EXPECT_FALSE(g->isEditing());
    EXPECT_EQ(g->cellText(0, 3), QStringLiteral("0"));

    g->setCurrentCell(0, 4);  // unit price, being edited
    type(QStringLiteral("15"));
    ASSERT_TRUE(g->isEditing());
    QInputMethodEvent inEditor(QStringLiteral("ㅎ"), {});
    QApplication::sendEvent(g->cellEditor(), &inEditor);
    QInputMethodEvent commit(QString(), {});
    commit.setCommitString(QStringLiteral("한"));
    QApplication::sendEvent(g->cellEditor(), &commit);
    EXPECT_EQ(g->cellEditor()->text(), QStringLiteral("15"));
    enter();
    EXPECT_EQ(g->cellText(0, 4), QStringLiteral("15"));

    g->setCurrentCell(0, 1);  // item
    QApplication::sendEvent(g, &composed);
    ASSERT_TRUE(g->isEditing());
    EXPECT_EQ(g->cellEditor()->text(), QStringLiteral("가"));
    w.reject();
  });
  EXPECT_TRUE(ui.messages().empty()) << ui.messageTexts().join(QLatin1Char('|')).toStdString();
}

// The real message boxes take the focus from the field being checked; that
// is not leaving the field, so each check asks once.
TEST_F(DocumentStoreTest, FieldChecksAskOnceWhenTheirBoxTakesTheFocus) {
  class FocusTakingUi : public FakeInteraction {
   public:
    void message(const QString& caption, const QString& text, MessageIcon icon) override {
      takeFocus();
      FakeInteraction::message(caption, text, icon);
    }
    bool question(const QString& caption, const QString& text) override {
      takeFocus();
      return FakeInteraction::question(caption, text);
    }

   private:
    static void takeFocus() {
      QDialog box;
      box.show();
      QApplication::setActiveWindow(&box);
      EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
    }
  } boxes;
  TdutytUntf w(session, DocumentKind::TaxInvoice);
  ASSERT_TRUE(w.FormShow());
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

  w.bSaNo->setFocus();
  type(QStringLiteral("1234567890"));
  boxes.answer(false);
  enter();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_EQ(boxes.questionTexts(), QStringList{QStringLiteral("올바르지 못한 사업자번호입니다. 허용하시겠습니까?")});
  EXPECT_EQ(focused(), w.bSaNo);

  boxes.clear();
  w.bSaNo->clear();
  w.grDay->setFocus();
  w.grDay->selectAll();
  type(QStringLiteral("2007527"));
  enter();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_EQ(boxes.messageTexts(), QStringList{QStringLiteral("날짜입력 형식이 틀렸습니다. 예)2007.05.27")});
  EXPECT_EQ(focused(), w.grDay);

  // A payment box that cannot be read is refused once.
  boxes.clear();
  w.grDay->setText(QStringLiteral("2026.01.02"));
  w.Cashmy->setFocus();
  w.Cashmy->selectAll();
  type(QStringLiteral("1-2"));
  enter();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_EQ(boxes.messages().size(), 1u);
  EXPECT_EQ(w.Cashmy->text(), QStringLiteral("0"));

  // A typed payment survives the window losing and regaining the focus.
  w.Checkmy->setFocus();
  w.Checkmy->selectAll();
  type(QStringLiteral("5000"));
  {
    QDialog other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  }
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_EQ(w.Checkmy->text(), QStringLiteral("5,000"));
}

// The remark keeps to the 25 bytes its column holds; hints are split into the
// tooltip and the status tip at their "|".
TEST_F(EditorFlowTest, RemarkKeepsToItsBytesAndNumberingHints) {
  open(DocumentKind::TaxInvoice, 0, [&](TdutytUntf& w) {
    w.DtyEtc->setFocus();
    type(QStringLiteral("가나다라마바사아자차카타파하"));  // 14 syllables, 28 bytes
    type(QStringLiteral("x"));
    EXPECT_EQ(w.DtyEtc->text(), QStringLiteral("가나다라마바사아자차카타x"));
    EXPECT_EQ(w.DtyfNo->toolTip(), QString());
    EXPECT_EQ(w.DtyfNo->statusTip(), QStringLiteral("기록해야할 필수항목은 아닙니다."));
    EXPECT_EQ(w.Newfile->toolTip(), QStringLiteral("새파일"));
    EXPECT_EQ(w.Newfile->statusTip(), QStringLiteral("새로운 파일을 작성합니다. Alt+N"));
    EXPECT_EQ(w.mClose0->statusTip(), QStringLiteral(" 메인화면으로 복귀 합니다."));
    w.reject();
  });
}

// F11: whatever the special-character picker leaves on the clipboard goes to
// the end of a text cell or into the text field; amount cells take nothing.
TEST_F(EditorFlowTest, SpecialCharacterIntoCellsAndFields) {
  open(DocumentKind::TaxInvoice, 0, [&](TdutytUntf& w) {
    TypeGridRow(w.dGrid, 0, {QStringLiteral("상품")});
    w.dGrid->setCurrentCell(0, 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("★"));
    key(Qt::Key_F11);
    EXPECT_EQ(w.dGrid->cellText(0, 1), QStringLiteral("상품★"));
    w.dGrid->setCurrentCell(0, 5);
    key(Qt::Key_F11);
    EXPECT_EQ(w.dGrid->cellText(0, 5), QStringLiteral("0"));
    w.grEdit->setFocus();
    key(Qt::Key_F11);
    EXPECT_EQ(w.grEdit->text(), QStringLiteral("★"));
    QGuiApplication::clipboard()->setText(QStringLiteral("Non"));
    key(Qt::Key_F11);
    EXPECT_EQ(w.grEdit->text(), QStringLiteral("★"));
    w.reject();
  });
}

TEST_F(EditorFlowTest, DoubleClickInAnOpenCellEditorSplitsTheTypedAmount) {
  open(DocumentKind::TaxInvoice, 0, [&](TdutytUntf& w) {
    TypeGridRow(w.dGrid, 0, {QStringLiteral("볼펜")});
    TypeGridRow(w.dGrid, 1, {QStringLiteral("공책"), QString(), QStringLiteral("2")});
    struct Case {
      int row, column;
      const char* typed;
      qint64 price, supply, tax;
    };
    // Supply 11,000 with its tax in it; unit price 1,100 with its tax, quantity 2.
    for (const Case& c : {Case{0, 5, "11000", 0, 10000, 1000}, Case{1, 4, "1100", 1000, 2000, 200}}) {
      w.dGrid->setFocus();
      w.dGrid->setCurrentCell(c.row, c.column);
      type(QString::fromLatin1(c.typed));
      ASSERT_NE(w.dGrid->cellEditor(), nullptr);
      QTest::mouseDClick(w.dGrid->cellEditor(), Qt::LeftButton);
      EXPECT_EQ(w.dGrid->cellEditor(), nullptr);
      const DocumentLine& l = w.document().line(c.row);
      EXPECT_EQ(l.unitPrice, Money::FromWon(c.price)) << c.typed;
      EXPECT_EQ(l.supply, Money::FromWon(c.supply)) << c.typed;
      EXPECT_EQ(l.tax, Money::FromWon(c.tax)) << c.typed;
    }
    w.reject();
  });
}

TEST_F(EditorFlowTest, BlankBoxHeadingReadsWhole) {
  open(DocumentKind::TaxInvoice, 0, [&](TdutytUntf& w) {
    QLabel* h = w.blankHeading;
    EXPECT_EQ(QString(h->text()).remove(QLatin1Char('\n')), QStringLiteral("공란"));
    const QRect room = h->contentsRect();
    const QRect need = QFontMetrics(h->font()).boundingRect(room, int(h->alignment()), h->text());
    EXPECT_TRUE(room.contains(need)) << need.width() << "x" << need.height() << " in " << room.width() << "x"
                                     << room.height();
    w.reject();
  });
}
