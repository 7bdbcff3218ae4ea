#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "store/column_widths.h"
#include "store/dataset.h"
#include "store/fb_database.h"
#include "store/write_discipline.h"

// Statements and rules of the trading-partner register (table CUSTOMER),
// kept apart from the windows so they can be checked without one.

// The partner list: "전체" (no side condition), "매입", "매출" or "공통"; the
// name search is a substring match bound as :NSANGHO (compared as a text
// wider than the column, so a long search text finds nothing instead of
// failing).
struct SqlText {
  QStringList lines;
  SqlParams params;
  QString text() const { return lines.join(QLatin1Char('\n')); }
};
SqlText PartnerListSql(const QString& search, const QString& side, bool orderBySangho);

// The picker: shared partners (HCD 0) and those of supplier hcd only.
SqlText PartnerPickerSql(const QString& search, const QString& side, int hcd);

// What the partner dialog writes.
struct PartnerInput {
  int hcd = 0;
  int mcd = 0;
  QString gubn;
  QString sangho;
  QString name;
  QString tel;  // as typed (051-123-4567)
  QString email;
  QString bsinsNo;  // as typed
  QString uptea;
  QString upjng;
  QString addr;
};

// The current row of a CUSTOMER dataset as the partner dialog edits it: the
// telephone in its dashed form.
PartnerInput PartnerOfRow(const Dataset& row);

// The refusal (a Korean text naming the box and the character) of a partner
// whose texts hold a character code page 949 cannot hold; empty when it can
// be stored. Nothing is stored while there is one.
QString PartnerRefusal(const PartnerInput& in);

// The stored values: texts cut to their column widths at a character
// boundary, the telephone in its bracketed form, the number without spaces
// and cut to 12 characters, TAG "C", CTG 2 and, when withNnew, NNEW 0.
SqlParams PartnerParams(const PartnerInput& in, bool withNnew);

// The list's dialog writes NNEW; the picker's dialog does not.
QString PartnerInsertSql(bool withNnew);
QString PartnerUpdateSql(bool withNnew);
inline const QString kPartnerDeleteSql = QStringLiteral("Delete from CUSTOMER where\nMCD=:MCD");

// Largest MCD + 1 (1 for an empty table).
int NextPartnerMcd(Database& db);

// Stores the dialog's partner in one write of the shared connection: a new
// partner (adding) is numbered inside that write, so that a number taken by
// another copy of the program meanwhile makes the write start again with the
// next free number (store/write_discipline.h); otherwise the partner in.mcd
// is updated. The stored number goes to *mcd when the write succeeds.
WriteResult StorePartner(const PartnerInput& in, bool withNnew, bool adding, int* mcd);
// The business number as the register stores it: without spaces, cut to
// the column's 12 characters.
QString StoredBusinessNumber(const QString& typed);
// Partners holding this business number as it will be stored.
int CountBusinessNumber(Database& db, const QString& typed);
// The duplicate question is asked unless nobody holds the number, or, when
// editing, exactly one partner (taken to be the one edited) holds it.
bool NeedsDuplicateQuestion(int holders, bool editing);
// The business number with spaces and "-" removed is empty.
bool IsBlankNumber(const QString& typed);

// The suppliers in query order: their trade names.
QStringList SupplierNames(Database& db);
int SupplierCount(Database& db);
// The HCD of the supplier with this trade name; 0 when none (the shared item).
int SupplierHcdByName(Database& db, const QString& sangho);
// The trade name of supplier hcd; empty when none.
QString SupplierNameByHcd(Database& db, int hcd);

// After deleting row `index` of `keys`, the key to select: the following
// row's, or the preceding row's when the last row went; -1 when none is left.
int NeighbourKey(const QList<int>& keys, int index);

// Texts of the register.
inline const QString kSharedOwnerItem = QStringLiteral("공통으로사용");
inline const QString kAskDelete = QStringLiteral("자료를 정말 삭제하시겠습니까??");
inline const QString kAskDuplicateNumber = QStringLiteral("이미 등록되어있는 사업자번호입니다. 입력하시겠습니까?");
inline const QString kNoPartnerName = QStringLiteral("업체명이 입력되지 않았습니다.");
