// The document editor's flows: typing, picking, storing and changing documents.
#include "tests/editors/editor_flow_fixture.h"

TEST_F(EditorFlowTest, NewSalesInvoiceTypedWithKeysBusinessReceiver) {
  // The header's MDAY checked at the end equals this fixed day.
  const FixedToday today(QDate(2024, 12, 31));
  // open runs the editor for the given kind and FCD, 0 for a new document, works it through the
  // callback and returns the dialog result.
  const int result = open(DocumentKind::TaxInvoice, 0, [&](TdutytUntf& w) {
    EXPECT_EQ(w.topTitle(), QStringLiteral("      세금계산서 작성"));
    EXPECT_EQ(w.subPnl->currentWidget(), w.cstmadd);
    EXPECT_EQ(focused(), w.grEdit);
    EXPECT_EQ(w.aSangho->text(), QStringLiteral("우리상사"));
    // The own phone is shown in the dashed form that PhoneToDashed makes of the bracketed number.
    EXPECT_EQ(w.aTel->text(), PhoneToDashed(QStringLiteral("(  02)123-4567")).trimmed());
    EXPECT_TRUE(w.Gbn->isVisible());
    EXPECT_TRUE(w.fOpen->isEnabled());
    EXPECT_FALSE(w.PrtBtn->isEnabled());

    // Title -> receiver number -> trade name ... -> DayEdt -> numbering -> grid.
    enter();
    EXPECT_EQ(focused(), w.bSaNo);
    // Ten digits typed without dashes are stored with dashes after the third and fifth digits.
    type(QStringLiteral("2208162517"));
    enter();
    EXPECT_EQ(focused(), w.bSangho);
    // Trade name, name, address, business type, business item, phone and e-mail, each followed by
    // Enter; the dashed phone is stored in the bracketed form asserted below.
    for (const char* t : {"가나다물산", "김철수", "서울 강남", "도매", "문구", "02-555-1234", "buy@x.kr"}) {
      type(QString::fromUtf8(t));
      enter();
    }
    EXPECT_EQ(focused(), w.DayEdt);
    // Enter leaves DayEdt as it is; the next two fields take book number 3 and issue number 12,
    // stored as DTYFNO and DTYENO.
    enter();
    type(QStringLiteral("3"));
    enter();
    type(QStringLiteral("12"));
    enter();
    EXPECT_EQ(focused(), w.DtysNo);
    // Six digits become the serial, with a dash after the second digit.
    type(QStringLiteral("123456"));
    enter();
    EXPECT_EQ(focused(), w.dGrid);

    // Line 1: date, item, standard, quantity, price (computes), supply, tax, remark.
    w.dGrid->setCurrentCell(0, 0);
    // A month/day entry is stored as a full year.month.day line date.
    type(QStringLiteral("03/14"));
    enter();
    EXPECT_EQ(w.dGrid->currentColumn(), 1);
    // Item, standard, quantity 3 and price 1500 are typed; Enter alone passes over supply and tax,
    // which the price fills in; then the remark.
    for (const char* t : {"볼펜", "0.5mm", "3", "1500", "", "", "급함"}) {
      if (*t) type(QString::fromUtf8(t));
      enter();
    }
    // Enter in the remark returns to the item of the same row.
    EXPECT_EQ(w.dGrid->currentRow(), 0);
    EXPECT_EQ(w.dGrid->currentColumn(), 1);
    // 3 × 1,500 = 4,500 supply, with tax at a tenth, 450.
    EXPECT_EQ(w.dGrid->cellText(0, 5).trimmed(), QStringLiteral("4,500"));
    EXPECT_EQ(w.dGrid->cellText(0, 6).trimmed(), QStringLiteral("450"));
    // Letters are swallowed in amount columns.
    TypeGridRow(w.dGrid, 1, {QStringLiteral("공책"), QString(), QString(), QString(), QStringLiteral("1x0a000")});
    EXPECT_EQ(w.dGrid->cellText(1, 5).trimmed(), QStringLiteral("10,000"));
    EXPECT_EQ(w.dGrid->cellText(1, 6).trimmed(), QStringLiteral("1,000"));
    // 4,500 + 450 + 10,000 + 1,000 = 15,950.
    EXPECT_EQ(w.Totmy->text(), QStringLiteral("15,950"));
    EXPECT_EQ(w.supplyBoxes[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(w.supplyBoxes[4]->text(), QStringLiteral("1"));
    EXPECT_EQ(w.blankBox->text(), QStringLiteral("⑥"));
    EXPECT_TRUE(w.DocumentChanged());

    // Payment: entering the empty cash box fills it with the total.
    w.Cashmy->setFocus();
    EXPECT_EQ(w.Cashmy->text(), QStringLiteral("15,950"));
    w.mOk1->click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_TRUE(ui.messages().empty()) << ui.messageTexts().join(QLatin1Char('|')).toStdString();
  // The new document's number goes to the ledger, which re-selects it after closing.
  EXPECT_EQ(reported, QStringList{QStringLiteral("stored 1")});

  // One header row, with FCD 1 as reported.
  const DbResult h = rows(QStringLiteral("select * from DutyFlst"));
  ASSERT_EQ(h.rows.size(), 1u);
  EXPECT_EQ(at(h, 0, "NBSINSNO").toString(), QStringLiteral("220-81-62517"));
  EXPECT_EQ(at(h, 0, "NSANGHO").toString(), QStringLiteral("가나다물산"));
  EXPECT_EQ(at(h, 0, "NNAME").toString(), QStringLiteral("김철수"));
  EXPECT_EQ(at(h, 0, "NADDR").toString(), QStringLiteral("서울 강남"));
  EXPECT_EQ(at(h, 0, "NUPTEA").toString(), QStringLiteral("도매"));
  EXPECT_EQ(at(h, 0, "NUPJONG").toString(), QStringLiteral("문구"));
  EXPECT_EQ(at(h, 0, "MTEL").toString(), QStringLiteral("(  02) 555-1234"));
  EXPECT_EQ(at(h, 0, "EMAIL").toString(), QStringLiteral("buy@x.kr"));
  // With the title left empty, ETC holds the first item and the count of the other lines; a typed
  // title takes its place, as the summary-line test shows.
  EXPECT_EQ(at(h, 0, "ETC").toString(), QStringLiteral("볼펜외 1종"));
  // COST and VAT are the line sums: 4,500 + 10,000 and 450 + 1,000.
  EXPECT_EQ(at(h, 0, "COST").toDouble(), 14500.0);
  EXPECT_EQ(at(h, 0, "VAT").toDouble(), 1450.0);
  EXPECT_EQ(at(h, 0, "GCD").toInt(), 3);
  EXPECT_EQ(at(h, 0, "TG").toInt(), 2);
  EXPECT_EQ(at(h, 0, "NNEW").toInt(), 0);
  // The receiver was typed, not picked, so no partner code is stored.
  EXPECT_EQ(at(h, 0, "MCD").toInt(), 0);
  EXPECT_EQ(at(h, 0, "DTYFNO").toInt(), 3);
  EXPECT_EQ(at(h, 0, "DTYENO").toInt(), 12);
  EXPECT_EQ(at(h, 0, "DTYSNO").toString(), QStringLiteral("12-3456"));
  // HMNY is the cash that was filled in above.
  EXPECT_EQ(at(h, 0, "HMNY").toDouble(), 15950.0);
  EXPECT_EQ(at(h, 0, "ETAX").toInt(), 1);  // the setting's default
  EXPECT_EQ(at(h, 0, "MDAY").toString(), QStringLiteral("2024.12.31"));

  // ORDERF numbers the lines in grid order, starting from 1.
  const DbResult l = rows(QStringLiteral("select * from DutySlst order by ORDERF"));
  ASSERT_EQ(l.rows.size(), 2u);
  EXPECT_EQ(at(l, 0, "MDAY").toString(), QStringLiteral("2024.03.14"));
  EXPECT_EQ(at(l, 0, "NAME").toString(), QStringLiteral("볼펜"));
  EXPECT_EQ(at(l, 0, "STAN").toString(), QStringLiteral("0.5mm"));
  EXPECT_EQ(at(l, 0, "INO").toDouble(), 3.0);
  EXPECT_EQ(at(l, 0, "COST").toDouble(), 1500.0);
  EXPECT_EQ(at(l, 0, "MMNY").toDouble(), 4500.0);
  EXPECT_EQ(at(l, 0, "VAT").toDouble(), 450.0);
  EXPECT_EQ(at(l, 0, "ETC").toString(), QStringLiteral("급함"));
  EXPECT_EQ(at(l, 1, "NAME").toString(), QStringLiteral("공책"));
  EXPECT_EQ(at(l, 1, "MMNY").toDouble(), 10000.0);
  EXPECT_EQ(at(l, 1, "ORDERF").toInt(), 2);
}

TEST_F(EditorFlowTest, StoredDocumentChangedFromThreeLinesToTwo) {
  // Built and stored through Document and store, without the editor, so that it can then be opened
  // for a change.
  Document d(DocumentKind::TaxInvoice);
  d.date = QStringLiteral("2026.04.01");
  d.receiver.number = QStringLiteral("800101-1234560");
  d.receiver.tradeName = QStringLiteral("개인고객");
  // An individual receiver: the editor shows the number in JuMinNo, and the header stores it in
  // another form.
  d.partnerType = PartyType::Individual;
  d.partnerCode = 5;
  d.receipt = false;
  for (int r = 0; r < 3; ++r) {
    ASSERT_TRUE(d.enterCell(r, 1, QStringLiteral("품목%1").arg(r + 1)));
    ASSERT_TRUE(d.enterCell(r, 5, QString::number((r + 1) * 1000)));
  }
  d.title = QStringLiteral("세 줄");
  // store returns the new FCD, which is used below to open the document.
  const int fcd = store(d, {StoreMode::New, 0, 1}).fcd;

  const int result = open(DocumentKind::TaxInvoice, fcd, [&](TdutytUntf& w) {
    EXPECT_EQ(w.topTitle(), QStringLiteral("      세금계산서 수정"));
    // A stored document shows maSOk, which stores as new, where a new document shows cstmadd.
    EXPECT_EQ(w.subPnl->currentWidget(), w.maSOk);
    EXPECT_EQ(w.grEdit->text(), QStringLiteral("세 줄"));
    EXPECT_EQ(w.grDay->text(), QStringLiteral("2026.04.01"));
    EXPECT_EQ(w.Gbn->currentIndex(), 1);
    EXPECT_EQ(w.JuMinNo->text(), QStringLiteral("800101-1234560"));
    // receipt false appears as rBtn2 checked.
    EXPECT_TRUE(w.rBtn2->isChecked());
    EXPECT_EQ(w.document().partnerCode, 5);
    EXPECT_EQ(w.dGrid->cellText(2, 1), QStringLiteral("품목3"));
    EXPECT_FALSE(w.DocumentChanged());
    w.dGrid->setFocus();
    w.dGrid->setCurrentCell(1, 1);
    // Alt+D deletes the current line: the third line moves up into row 1, the last row empties and
    // the cursor stays on row 1.
    key(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(w.dGrid->cellText(1, 1), QStringLiteral("품목3"));
    EXPECT_EQ(w.dGrid->cellText(2, 1), QString());
    EXPECT_EQ(w.dGrid->currentRow(), 1);
    // 1,000 + 3,000 supply plus 400 tax.
    EXPECT_EQ(w.Totmy->text(), QStringLiteral("4,400"));
    w.mOk1->click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  // A change keeps the document's own FCD.
  EXPECT_EQ(reported, QStringList{QStringLiteral("stored %1").arg(fcd)});
  EXPECT_EQ(count(QStringLiteral("select count(*) from DutyFlst")), 1);
  // Only the two remaining lines are stored, in their new order.
  const DbResult l = rows(QStringLiteral("select NAME, ORDERF from DutySlst order by ORDERF"));
  ASSERT_EQ(l.rows.size(), 2u);
  EXPECT_EQ(at(l, 0, "NAME").toString(), QStringLiteral("품목1"));
  EXPECT_EQ(at(l, 1, "NAME").toString(), QStringLiteral("품목3"));
  const DbResult h = rows(QStringLiteral("select COST, NBSINSNO, NNEW, MCD, RNCHK, MISU from DutyFlst"));
  EXPECT_EQ(at(h, 0, "COST").toDouble(), 4000.0);
  // The individual's number is stored with a P prefix and the dash removed.
  EXPECT_EQ(at(h, 0, "NBSINSNO").toString(), QStringLiteral("P8001011234560"));
  EXPECT_EQ(at(h, 0, "NNEW").toInt(), 1);
  EXPECT_EQ(at(h, 0, "MCD").toInt(), 5);
  EXPECT_EQ(at(h, 0, "RNCHK").toInt(), 0);
  // MISU equals the 4,400 total.
  EXPECT_EQ(at(h, 0, "MISU").toDouble(), 4400.0);

  // Store as new: a second document with the same content, the first unchanged.
  reported.clear();
  // maSOk stores a copy under the next FCD and leaves the original header and lines as they were.
  open(DocumentKind::TaxInvoice, fcd, [&](TdutytUntf& w) { w.maSOk->click(); });
  EXPECT_EQ(count(QStringLiteral("select count(*) from DutyFlst")), 2);
  EXPECT_EQ(reported, QStringList{QStringLiteral("stored %1").arg(fcd + 1)});
  // SCD ties the copied lines to the new header.
  EXPECT_EQ(count(QStringLiteral("select count(*) from DutySlst where SCD=") + QString::number(fcd + 1)), 2);
}

TEST_F(EditorFlowTest, PurchaseDocumentWithPickedSupplier) {
  int modeSeen = 0;
  // Replaces the partner picker for this test; it records the mode and returns a fixed partner
  // with code 42.
  SetPartnerPicker([&](Session&, QWidget*, PickerMode mode) -> std::optional<PickedPartner> {
    modeSeen = int(mode);
    EXPECT_EQ(mode, PickerMode::SupplierSide);
    // The picker finds on the clipboard the trade name that was typed before PageDown.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("매입"));
    PickedPartner out;
    out.mcd = 42;
    out.bsinsNo = QStringLiteral("130-86-00004");
    out.sangho = QStringLiteral("매입처(주)");
    out.name = QStringLiteral("이사장");
    out.addr = QStringLiteral("부산");
    out.uptea = QStringLiteral("제조");
    out.upjong = QStringLiteral("부품");
    out.tel = QStringLiteral("( 051)222-3333");
    out.email = QStringLiteral("s@p.kr");
    return out;
  });
  open(DocumentKind::TaxInvoice, 0, [&](TdutytUntf& w) {
    // Index 1 switches to purchase: the own company moves to the b block, the a block is emptied
    // for the supplier, and Gbn is hidden.
    w.CmGbn->setCurrentIndex(1);
    EXPECT_FALSE(w.Gbn->isVisible());
    EXPECT_EQ(w.bSangho->text(), QStringLiteral("우리상사"));
    EXPECT_EQ(w.bSaNo->text(), QStringLiteral("123-45-67891"));
    EXPECT_EQ(w.aSangho->text(), QString());
    // The own company's block cannot be picked.
    w.bSangho->setFocus();
    // PageDown in the own company's block shows a message without opening the picker.
    key(Qt::Key_PageDown);
    EXPECT_EQ(ui.messageTexts(), QStringList{QStringLiteral("자료관리 업체는 선택할 수 없습니다.")});
    w.aSangho->setText(QStringLiteral("매입"));
    w.aSangho->setFocus();
    // PageDown in the partner's trade name opens the picker and fills the block from the pick,
    // keeping focus there and the new-document mode.
    key(Qt::Key_PageDown);
    EXPECT_EQ(modeSeen, 20);
    EXPECT_EQ(w.mode(), StoreMode::New);
    EXPECT_EQ(focused(), w.aSangho);
    EXPECT_EQ(w.aSangho->text(), QStringLiteral("매입처(주)"));
    EXPECT_EQ(w.aSaNo->text(), QStringLiteral("130-86-00004"));
    // The picked phone is shown in dashed form.
    EXPECT_EQ(w.aTel->text(), PhoneToDashed(QStringLiteral("( 051)222-3333")).trimmed());
    w.etaxchk->setChecked(true);
    TypeGridRow(w.dGrid, 0, {QStringLiteral("나사"), QString(), QString(), QString(), QStringLiteral("20000")});
    w.mOk1->click();
  });
  const DbResult h = rows(QStringLiteral("select GCD, ETAX, NSANGHO, NBSINSNO, MCD, NUPTEA from DutyFlst"));
  ASSERT_EQ(h.rows.size(), 1u);
  EXPECT_EQ(at(h, 0, "GCD").toInt(), 1);
  EXPECT_EQ(at(h, 0, "ETAX").toInt(), 0);
  EXPECT_EQ(at(h, 0, "NSANGHO").toString(), QStringLiteral("매입처(주)"));
  EXPECT_EQ(at(h, 0, "NBSINSNO").toString(), QStringLiteral("130-86-00004"));
  // The picked code reaches the header and, as counted below, the line as well.
  EXPECT_EQ(at(h, 0, "MCD").toInt(), 42);
  EXPECT_EQ(at(h, 0, "NUPTEA").toString(), QStringLiteral("제조"));
  EXPECT_EQ(count(QStringLiteral("select count(*) from DutySlst where MCD=42")), 1);
}

TEST_F(EditorFlowTest, APickerClosedWithoutAPickLeavesNoPartnerCode) {
  // First a partner is picked, then the picker is opened again and closed.
  int opened = 0;
  SetPartnerPicker([&](Session&, QWidget*, PickerMode) -> std::optional<PickedPartner> {
    // Only the first call picks; every later call closes without a pick.
    if (++opened > 1) return std::nullopt;
    PickedPartner out;
    out.mcd = 42;
    out.bsinsNo = QStringLiteral("130-86-00004");
    out.sangho = QStringLiteral("매출처(주)");
    return out;
  });
  open(DocumentKind::TaxInvoice, 0, [&](TdutytUntf& w) {
    w.bSangho->setFocus();
    key(Qt::Key_PageDown);
    EXPECT_EQ(w.document().partnerCode, 42);
    key(Qt::Key_PageDown);
    EXPECT_EQ(opened, 2);
    // Closing the picker without a pick clears the code set by the earlier pick.
    EXPECT_EQ(w.document().partnerCode, 0);
    // A typed trade name is kept, and it is stored with MCD 0.
    w.bSangho->setText(QStringLiteral("다른상회"));
    TypeGridRow(w.dGrid, 0, {QStringLiteral("나사"), QString(), QString(), QString(), QStringLiteral("20000")});
    w.mOk1->click();
  });
  const DbResult h = rows(QStringLiteral("select MCD, NSANGHO from DutyFlst"));
  ASSERT_EQ(h.rows.size(), 1u);
  EXPECT_EQ(at(h, 0, "MCD").toInt(), 0);
  EXPECT_EQ(at(h, 0, "NSANGHO").toString(), QStringLiteral("다른상회"));
}

TEST_F(EditorFlowTest, StatementIssuedTogetherAndLineSix) {
  // The statement sheet hides the electronic-issue box, the phone and DayEdt, and its grid has 30
  // rows.
  open(DocumentKind::Statement, 0, [&](TdutytUntf& w) {
    EXPECT_EQ(w.topTitle(), QStringLiteral("      거래명세서 작성"));
    EXPECT_FALSE(w.etaxchk->isVisible());
    EXPECT_FALSE(w.aTel->isVisible());
    EXPECT_FALSE(w.DayEdt->isVisible());
    EXPECT_EQ(w.gTChck->text(), QStringLiteral("세금계산서와 동시발행"));
    EXPECT_EQ(w.gGrid->rowCount(), 30);
    // Supplier's business item goes on to the receiver's number, the receiver's to the grid.
    w.aUpJong->setFocus();
    enter();
    EXPECT_EQ(focused(), w.bSaNo);
    w.bUpJong->setFocus();
    enter();
    EXPECT_EQ(focused(), w.gGrid);

    w.bSangho->setText(QStringLiteral("거래처"));
    // Statement columns are item, standard, unit, quantity and price: 2 × 3,000 = 6,000, with 600
    // tax and 6,600 in all.
    TypeGridRow(w.gGrid, 0,
                {QStringLiteral("품목"), QString(), QStringLiteral("EA"), QStringLiteral("2"), QStringLiteral("3000")});
    EXPECT_EQ(w.gMnyEdt->text(), QStringLiteral("6,000"));
    EXPECT_EQ(w.gVatEdt->text(), QStringLiteral("600"));
    EXPECT_EQ(w.gTotEdt->text(), QStringLiteral("6,600"));
    w.gTChck->setChecked(true);

    // An item in line 6 clears and disables the mark; deleting the line frees it.
    TypeGridRow(w.gGrid, 5, {QStringLiteral("여섯째")});
    EXPECT_FALSE(w.gTChck->isChecked());
    EXPECT_FALSE(w.gTChck->isEnabled());
    w.gGrid->setCurrentCell(5, 1);
    // Deleting the sixth line enables the mark again and keeps the grid at 30 rows.
    key(Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(w.gTChck->isEnabled());
    EXPECT_EQ(w.gGrid->rowCount(), 30);

    // Double-clicking the date of row 3 fills it and leaves the cursor there.
    w.grDay->setText(QStringLiteral("2026.07.09"));
    w.gGrid->setCurrentCell(2, 0);
    const QPoint date3 = w.gGrid->visualRect(w.gGrid->model()->index(2, 0)).center();
    // The first click makes the cell current; the double click fills it with grDay's month/day.
    QTest::mouseClick(w.gGrid->viewport(), Qt::LeftButton, {}, date3);
    QTest::mouseDClick(w.gGrid->viewport(), Qt::LeftButton, {}, date3);
    EXPECT_EQ(w.gGrid->cellText(2, 0), QStringLiteral("07/09"));
    EXPECT_EQ(w.gGrid->currentColumn(), 0);

    // Checked again, because the sixth line cleared the mark.
    w.gTChck->setChecked(true);
    w.mOk1->click();
  });
  // Issued together, the header is stored with TG 0 and ETAX 1.
  const DbResult h = rows(QStringLiteral("select TG, ETAX, DTYFNO, HMNY from DutyFlst"));
  ASSERT_EQ(h.rows.size(), 1u);
  EXPECT_EQ(at(h, 0, "TG").toInt(), 0);
  EXPECT_EQ(at(h, 0, "ETAX").toInt(), 1);
  const DbResult l = rows(QStringLiteral("select UNIT, TG, ORDERF, MDAY from DutySlst order by ORDERF"));
  ASSERT_EQ(l.rows.size(), 1u);  // the dated row 3 has nothing else and is not written
  EXPECT_EQ(at(l, 0, "UNIT").toString(), QStringLiteral("EA"));
  EXPECT_EQ(at(l, 0, "TG").toInt(), 0);

  // Opened again from the tax invoice ledger: its line in the tax invoice grid.
  open(DocumentKind::TaxInvoice, 1, [&](TdutytUntf& w) {
    EXPECT_TRUE(w.gTChck->isChecked());
    EXPECT_EQ(w.dGrid->cellText(0, 1), QStringLiteral("품목"));
    EXPECT_EQ(w.dGrid->cellText(0, 8), QStringLiteral("EA"));  // the hidden unit column
    w.reject();
  });
}

TEST_F(EditorFlowTest, PartnerRegistrationFromTheEditor) {
  open(DocumentKind::TaxInvoice, 0, [&](TdutytUntf& w) {
    // The first click lacks a number and the second lacks a trade name; the third registers, and
    // the fourth finds the number taken, giving the messages below in that order.
    w.cstmadd->click();
    w.bSaNo->setText(QStringLiteral("220-81-62517"));
    w.cstmadd->click();
    w.bSangho->setText(QStringLiteral("새거래처"));
    w.cstmadd->click();
    w.cstmadd->click();
    w.reject();
  });
  EXPECT_EQ(ui.messageTexts(), (QStringList{QStringLiteral("사업자번호가 입력되지 않았습니다."),
                                            QStringLiteral("업체명이 입력되지 않았습니다."),
                                            QStringLiteral("거래업체관리에 자료등록을 완료했습니다."),
                                            QStringLiteral("이미 등록되어있는 사업자번호입니다.")}));
  // Registered once, on the sales side.
  EXPECT_EQ(count(QStringLiteral("select count(*) from customer where NSANGHO='새거래처' and GUBN='매출'")), 1);
  EXPECT_EQ(reported, QStringList{QStringLiteral("partner")});
  // Registering stores no document; the editor was rejected.
  EXPECT_EQ(count(QStringLiteral("select count(*) from DutyFlst")), 0);
}

TEST_F(EditorFlowTest, StoreThatFailsInTheDatabase) {
  // Makes the database fail when a line whose item is BOOM is inserted.
  failLinesNamedBoom();
  const int result = open(DocumentKind::TaxInvoice, 0, [&](TdutytUntf& w) {
    TypeGridRow(w.dGrid, 0, {QStringLiteral("정상"), QString(), QString(), QString(), QStringLiteral("1000")});
    TypeGridRow(w.dGrid, 1, {QStringLiteral("BOOM"), QString(), QString(), QString(), QStringLiteral("1000")});
    // The second line fails after the header and the first line were written.
    w.mOk1->click();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(reported, QStringList{QStringLiteral("failed")});
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("저장실패"));
  EXPECT_EQ(ui.messages()[0].text, QStringLiteral("저장에 실패했습니다. 다시 시도해 주세요."));
  // Nothing remains: the header and the first line are undone together with the failing line.
  EXPECT_EQ(count(QStringLiteral("select count(*) from DutyFlst")), 0);
  EXPECT_EQ(count(QStringLiteral("select count(*) from DutySlst")), 0);
}

TEST_F(EditorFlowTest, ATextTheCodePageCannotHoldKeepsTheEditorOpen) {
  const int result = open(DocumentKind::TaxInvoice, 0, [&](TdutytUntf& w) {
    // The database's code page cannot hold this character, so storing is refused.
    w.bSangho->setText(QStringLiteral("Café"));
    TypeGridRow(w.dGrid, 0, {QStringLiteral("커피"), QString(), QString(), QString(), QStringLiteral("1000")});
    w.mOk1->click();
    EXPECT_TRUE(w.isVisible());  // refused: the typed document stays
    w.bSangho->setText(QStringLiteral("카페"));
    // Once the character is replaced, the same editor stores and is accepted.
    w.mOk1->click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  // Only the refusal message is shown; the second store shows none.
  ASSERT_EQ(ui.messageTexts().size(), 1);
  EXPECT_TRUE(ui.messageTexts()[0].startsWith(QStringLiteral("공급받는자 상호에 저장할 수 없는 문자 \"é\"")));
  EXPECT_EQ(count(QStringLiteral("select count(*) from DutyFlst where NSANGHO='카페'")), 1);
}

TEST_F(EditorFlowTest, SummaryLineIsReadOnlyAndStoringKeepsTheLines) {
  // Seven statement lines, opened on the tax invoice page, show as a single summary line.
  Document d(DocumentKind::Statement);
  for (int r = 0; r < 7; ++r) {
    ASSERT_TRUE(d.enterCell(r, 1, QStringLiteral("줄%1").arg(r + 1)));
    ASSERT_TRUE(d.enterCell(r, 6, QStringLiteral("100")));
  }
  const int fcd = store(d, {StoreMode::New, 0, 1}).fcd;
  open(DocumentKind::TaxInvoice, fcd, [&](TdutytUntf& w) {
    EXPECT_EQ(w.dGrid->cellText(0, 1), QStringLiteral("줄1 -외 7종-"));
    EXPECT_FALSE(w.dGrid->item(0, 1)->flags() & Qt::ItemIsEditable);
    w.dGrid->setFocus();
    w.dGrid->setCurrentCell(0, 1);
    // Alt+D leaves the read-only summary line in place.
    key(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(w.dGrid->cellText(0, 1), QStringLiteral("줄1 -외 7종-"));
    w.grEdit->setText(QStringLiteral("새 제목"));
    w.mOk1->click();
  });
  // All seven lines are kept under the document's SCD, while the new title replaces ETC.
  EXPECT_EQ(count(QStringLiteral("select count(*) from DutySlst where SCD=") + QString::number(fcd)), 7);
  EXPECT_EQ(rows(QStringLiteral("select ETC from DutyFlst")).rows.at(0).at(0).toString(), QStringLiteral("새 제목"));
}

TEST_F(EditorFlowTest, DirectionSwitchAndNewDocument) {
  open(DocumentKind::TaxInvoice, 0, [&](TdutytUntf& w) {
    // Typed before the switch and lost by it.
    w.bSangho->setText(QStringLiteral("받는곳"));
    w.CmGbn->setCurrentIndex(1);  // 매입: own company to the receiver block
    EXPECT_EQ(w.bSangho->text(), QStringLiteral("우리상사"));
    EXPECT_EQ(w.aSangho->text(), QString());
    EXPECT_EQ(w.aTel->text(), QString());
    w.aSangho->setText(QStringLiteral("파는곳"));
    w.CmGbn->setCurrentIndex(0);  // back to 매출: the receiver block is emptied
    EXPECT_EQ(w.aSangho->text(), QStringLiteral("우리상사"));
    EXPECT_EQ(w.bSangho->text(), QString());

    w.bSangho->setText(QStringLiteral("받는곳"));
    w.grEdit->setText(QStringLiteral("제목"));
    // These fields, the grid and the total are all cleared by Newfile, and the own company's block
    // is filled again.
    w.DtyfNo->setText(QStringLiteral("7"));
    TypeGridRow(w.dGrid, 0, {QStringLiteral("상품"), QString(), QString(), QString(), QStringLiteral("1000")});
    w.etaxchk->setChecked(false);
    // Newfile resets to an empty new document, sets DtyfNo to 0 and moves focus to the receiver's
    // number.
    w.Newfile->click();
    EXPECT_EQ(w.bSangho->text(), QString());
    EXPECT_EQ(w.grEdit->text(), QString());
    EXPECT_EQ(w.DtyfNo->text(), QStringLiteral("0"));
    EXPECT_EQ(w.dGrid->cellText(0, 1), QString());
    EXPECT_EQ(w.Totmy->text(), QStringLiteral("0"));
    EXPECT_EQ(w.aSangho->text(), QStringLiteral("우리상사"));
    // The unchecked etaxchk stays unchecked.
    EXPECT_FALSE(w.etaxchk->isChecked());
    EXPECT_FALSE(w.DocumentChanged());
    EXPECT_EQ(focused(), w.bSaNo);
    w.reject();
  });
  // Newfile and reject discard the typed document without asking any question.
  EXPECT_TRUE(ui.questionTexts().isEmpty());
}

TEST_F(EditorFlowTest, StoredPurchaseSwitchedToSales) {
  Document d(DocumentKind::TaxInvoice);
  // A stored purchase document, whose supplier block holds the partner.
  d.direction = TradeDirection::Purchase;
  d.date = QStringLiteral("2026.05.05");
  d.title = QStringLiteral("매입건");
  d.supplier = PartyBlock{QStringLiteral("130-86-00004"), QStringLiteral("매입처"), QStringLiteral("이사장")};
  ASSERT_TRUE(d.enterCell(0, 1, QStringLiteral("부품")));
  ASSERT_TRUE(d.enterCell(0, 5, QStringLiteral("5000")));
  const int fcd = store(d, {StoreMode::New, 0, 1}).fcd;
  open(DocumentKind::TaxInvoice, fcd, [&](TdutytUntf& w) {
    // It opens in purchase mode with the partner in the a block.
    EXPECT_EQ(w.CmGbn->currentIndex(), 1);
    EXPECT_EQ(w.aSangho->text(), QStringLiteral("매입처"));
    EXPECT_EQ(w.aSaNo->text(), QStringLiteral("130-86-00004"));
    EXPECT_EQ(w.bSangho->text(), QStringLiteral("우리상사"));
    w.grDay->setText(QStringLiteral("2026.06.06"));
    w.grEdit->setText(QStringLiteral("바꾼 제목"));
    // Switching to sales moves the partner to the receiver block and the own company to the a
    // block, and brings back the stored date and title, discarding the edits just typed.
    w.CmGbn->setCurrentIndex(0);
    EXPECT_EQ(w.bSangho->text(), QStringLiteral("매입처"));
    EXPECT_EQ(w.aSangho->text(), QStringLiteral("우리상사"));
    EXPECT_EQ(w.grDay->text(), QStringLiteral("2026.05.05"));
    EXPECT_EQ(w.grEdit->text(), QStringLiteral("매입건"));
    w.reject();
  });
}

// Newfile in an editor opened on a stored document starts a new document:
// storing it adds one, the stored document stays as it was.
TEST_F(EditorFlowTest, NewDocumentStartedInAStoredOneIsStoredBesideIt) {
  Document d(DocumentKind::TaxInvoice);
  d.date = QStringLiteral("2026.03.03");
  d.receiver.tradeName = QStringLiteral("원래거래처");
  ASSERT_TRUE(d.enterCell(0, 1, QStringLiteral("원래품목")));
  ASSERT_TRUE(d.enterCell(0, 5, QStringLiteral("7000")));
  // A stored document that the editor opens and then leaves through Newfile.
  const int fcd = store(d, {StoreMode::New, 0, 1}).fcd;

  const int result = open(DocumentKind::TaxInvoice, fcd, [&](TdutytUntf& w) {
    EXPECT_EQ(w.subPnl->currentWidget(), w.maSOk);
    // Newfile turns the stored document's editor into a new one: the title, the panel and the
    // store mode all change to new.
    w.Newfile->click();
    EXPECT_EQ(w.topTitle(), QStringLiteral("      세금계산서 작성"));
    EXPECT_EQ(w.subPnl->currentWidget(), w.cstmadd);
    EXPECT_EQ(w.mode(), StoreMode::New);
    EXPECT_EQ(w.bSangho->text(), QString());
    w.bSangho->setText(QStringLiteral("새거래처"));
    TypeGridRow(w.dGrid, 0, {QStringLiteral("새품목"), QString(), QString(), QString(), QStringLiteral("2000")});
    w.mOk1->click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(count(QStringLiteral("select count(*) from DutyFlst")), 2);
  // The stored header keeps its trade name and cost, and its line is still under its FCD.
  const DbResult old =
      rows(QStringLiteral("select NSANGHO, COST, MDAY from DutyFlst where FCD=") + QString::number(fcd));
  ASSERT_EQ(old.rows.size(), 1u);
  EXPECT_EQ(at(old, 0, "NSANGHO").toString(), QStringLiteral("원래거래처"));
  EXPECT_EQ(at(old, 0, "COST").toDouble(), 7000.0);
  EXPECT_EQ(
      count(QStringLiteral("select count(*) from DutySlst where NAME='원래품목' and SCD=") + QString::number(fcd)), 1);
  // The new document gets the next FCD.
  EXPECT_EQ(count(QStringLiteral("select count(*) from DutyFlst where NSANGHO='새거래처' and FCD=") +
                  QString::number(fcd + 1)),
            1);
  // The ledger that opened the stored document is shown the new one.
  EXPECT_EQ(reported, QStringList{QStringLiteral("stored %1").arg(fcd + 1)});
}

// With VISTREL_SHOTS set to a folder, pictures of both sheets are written there.
TEST_F(EditorFlowTest, Screenshots) {
  const QString dir = qEnvironmentVariable("VISTREL_SHOTS");
  // Images are written only when the variable names a folder; otherwise the test is skipped.
  if (dir.isEmpty()) GTEST_SKIP() << "VISTREL_SHOTS not set";
  for (DocumentKind page : {DocumentKind::TaxInvoice, DocumentKind::Statement}) {
    open(page, 0, [&](TdutytUntf& w) {
      w.bSaNo->setText(QStringLiteral("220-81-62517"));
      w.bSangho->setText(QStringLiteral("가나다물산"));
      w.bName->setText(QStringLiteral("김철수"));
      // The statement grid has a unit column that the tax invoice grid lacks, hence five values
      // against four.
      TypeGridRow(w.grid(), 0,
                  page == DocumentKind::Statement
                      ? QStringList{QStringLiteral("볼펜"), QStringLiteral("0.5mm"), QStringLiteral("EA"),
                                    QStringLiteral("3"), QStringLiteral("1500")}
                      : QStringList{QStringLiteral("볼펜"), QStringLiteral("0.5mm"), QStringLiteral("3"),
                                    QStringLiteral("1500")});
      // grab renders the editor to an image, which is saved in that folder.
      w.grab().save(dir + (page == DocumentKind::Statement ? "/statement.png" : "/taxinvoice.png"));
      w.reject();
    });
  }
  // A stored tax invoice to an individual, opened for a change.
  Document d(DocumentKind::TaxInvoice);
  d.date = QStringLiteral("2026.04.01");
  d.receiver.number = QStringLiteral("800101-1234560");
  d.receiver.tradeName = QStringLiteral("개인고객");
  d.partnerType = PartyType::Individual;
  d.remark = QStringLiteral("비고란은스물다섯바이트");
  d.serial = QStringLiteral("12-3456");
  // Four lines with long item names, quantity 1234 and a seven-digit price.
  for (int r = 0; r < 4; ++r) {
    ASSERT_TRUE(d.enterCell(r, 1, QStringLiteral("품목이름이조금긴경우%1").arg(r + 1)));
    ASSERT_TRUE(d.enterCell(r, 3, QStringLiteral("1234")));
    ASSERT_TRUE(d.enterCell(r, 4, QStringLiteral("1234567")));
  }
  const int fcd = store(d, {StoreMode::New, 0, 1}).fcd;
  open(DocumentKind::TaxInvoice, fcd, [&](TdutytUntf& w) {
    w.grab().save(dir + "/stored.png");
    w.reject();
  });
}

TEST_F(EditorFlowTest, TaxInvoiceIssuedTogetherChangedOnTheStatementPageKeepsWhatThatPageDoesNotShow) {
  // A tax invoice issued together with a statement, with book and issue numbers, a serial, a
  // remark and a cheque payment.
  Document d(DocumentKind::TaxInvoice);
  d.date = QStringLiteral("2026.03.15");
  d.bookNumber = 3;
  d.issueNumber = 12;
  d.serial = QStringLiteral("12-3456");
  d.remark = QStringLiteral("비고란");
  d.issuedTogether = true;
  d.electronicIssue = false;
  ASSERT_TRUE(d.enterCell(0, 1, QStringLiteral("볼펜")));
  ASSERT_TRUE(d.enterCell(0, 5, QStringLiteral("10000")));
  ASSERT_TRUE(d.setPayment(PaymentSplit::Cheque, QStringLiteral("4000")));
  const int fcd = store(d, {StoreMode::New, 0, 1}).fcd;
  // The columns compared before and after; ETC, the title, comes last at index 10.
  const QString columns =
      QStringLiteral("select TG, DTYFNO, DTYENO, DTYSNO, DTYETC, HMNY, SMNY, AMNY, MISU, ETAX, ETC ");
  const QString where = QStringLiteral(" from DutyFlst where FCD=") + QString::number(fcd);
  const QVector<QVariant> before = rows(columns + where).rows.at(0);
  ASSERT_EQ(before.at(0).toInt(), 0);
  // 10,000 supply plus 1,000 tax: HMNY and SMNY together hold the 11,000 total.
  ASSERT_EQ(before.at(5).toDouble() + before.at(6).toDouble(), 11000.0);  // the payment split is stored

  open(DocumentKind::Statement, fcd, [&](TdutytUntf& w) {
    EXPECT_TRUE(w.gTChck->isChecked());
    w.grEdit->setText(QStringLiteral("바뀐 제목"));
    w.mOk1->click();
  });
  // Only the title changed: once the old title is copied back, the whole row must match.
  QVector<QVariant> after = rows(columns + where).rows.at(0);
  EXPECT_EQ(after.at(10).toString(), QStringLiteral("바뀐 제목"));
  after[10] = before.at(10);
  EXPECT_EQ(after, before);

  // Unmarked on the statement page it becomes a statement: no issued-together mark.
  open(DocumentKind::Statement, fcd, [&](TdutytUntf& w) {
    w.gTChck->setChecked(false);
    w.mOk1->click();
  });
  after = rows(columns + where).rows.at(0);
  // TG goes from 0 to 1 and ETAX to 0, while the book number stays 3.
  EXPECT_EQ(after.at(0).toInt(), 1);
  EXPECT_EQ(after.at(9).toInt(), 0);
  EXPECT_EQ(after.at(1).toInt(), 3);
}

TEST_F(EditorFlowTest, ADocumentWithoutAValidDateIsNotStored) {
  // Empty, day 32, month 13, month 0, a missing day and an all-blank mask.
  for (const char* day : {"", "2026.02.32", "2026.13.01", "2026.00.10", "2026.03.  ", "    .  .  "}) {
    ui.clear();
    const int result = open(DocumentKind::TaxInvoice, 0, [&](TdutytUntf& w) {
      TypeGridRow(w.dGrid, 0, {QStringLiteral("볼펜"), QString(), QString(), QString(), QStringLiteral("1000")});
      w.grDay->setText(QString::fromLatin1(day));
      w.mOk1->click();
      // The refused store leaves the editor open with focus on grDay.
      EXPECT_TRUE(w.isVisible()) << day;
      EXPECT_EQ(focused(), w.grDay) << day;
      w.reject();
    });
    // Rejected, because the callback closes the editor after the refusal.
    EXPECT_EQ(result, QDialog::Rejected) << day;
    EXPECT_EQ(ui.messageTexts(), QStringList{kNoDocumentDateText}) << day;
  }
  // The store command refuses it on its own as well.
  Document d(DocumentKind::Statement);
  d.date = QStringLiteral("    .  .  ");
  ASSERT_TRUE(d.enterCell(0, 1, QStringLiteral("품목")));
  ASSERT_TRUE(d.enterCell(0, 6, QStringLiteral("1000")));
  ui.clear();
  // Refused without writing the header or any line.
  EXPECT_EQ(store(d, {StoreMode::New, 0, 1}).outcome, StoreOutcome::Refused);
  EXPECT_EQ(ui.messageTexts(), QStringList{kNoDocumentDateText});
  EXPECT_EQ(count(QStringLiteral("select count(*) from DutyFlst")), 0);
  EXPECT_EQ(count(QStringLiteral("select count(*) from DutySlst")), 0);
  // A leap day is a valid date, so the document stores.
  d.date = QStringLiteral("2024.02.29");
  EXPECT_EQ(store(d, {StoreMode::New, 0, 1}).outcome, StoreOutcome::Stored);
}
