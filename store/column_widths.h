#pragma once

// The byte widths (code page 949, two a Hangul syllable) to which the text
// columns of the stored tables are cut when written, one namespace a table:
// puser (PUSER), custm (CUSTOMER), dutyflst (DUTYFLST) and dutyslst
// (DUTYSLST). The registers, their dialog and the document storing read
// them here; texts are cut at a character boundary (cp949::CutToBytes). A
// width below its column's keeps what the boxes and forms that write it hold.

// PUSER, the suppliers.
namespace puser {
inline constexpr int kSangho = 30;
inline constexpr int kName = 20;
inline constexpr int kTel = 15;
inline constexpr int kUptea = 15;
inline constexpr int kUpjog = 25;
inline constexpr int kBsno = 12;
inline constexpr int kAddr = 90;
inline constexpr int kEmail = 40;
}  // namespace puser

// CUSTOMER, the trading partners.
namespace custm {
inline constexpr int kGubn = 4;
inline constexpr int kSangho = 35;
inline constexpr int kName = 20;
inline constexpr int kUptea = 25;
inline constexpr int kUpjng = 25;
inline constexpr int kBsinsNo = 12;
inline constexpr int kEmail = 35;
inline constexpr int kTel = 15;
inline constexpr int kAddr = 70;
}  // namespace custm

// DUTYFLST, the document headers.
namespace dutyflst {
inline constexpr int kEtc = 28;  // the title; the column holds 30
inline constexpr int kNbsinsno = 14;
inline constexpr int kNsangho = 35;
inline constexpr int kNname = 20;
inline constexpr int kNaddr = 70;
inline constexpr int kNuptea = 25;
inline constexpr int kNupjong = 25;
inline constexpr int kMtel = 15;
inline constexpr int kEmail = 35;  // as the partner register keeps it; the column holds 40
inline constexpr int kDtysno = 7;
inline constexpr int kDtyetc = 25;
}  // namespace dutyflst

// DUTYSLST, the document lines.
namespace dutyslst {
inline constexpr int kName = 25;
inline constexpr int kStan = 17;
inline constexpr int kUnit = 4;
inline constexpr int kEtc = 15;
}  // namespace dutyslst
