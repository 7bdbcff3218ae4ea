#pragma once
#include <QString>

#include "common/settings.h"

// Every section and key of "VistrelCfg.ini", with its type. Callers read and
// write through these names, never through spelled-out Korean texts, so a key
// cannot be mistyped. Where a key has one default for every reader it is
// given here; keys whose readers use different defaults (fMsge, fMsg2, fTel)
// have one named default per reader.
namespace cfg {

struct StringKey { const char* section; const char* key; };
struct IntKey { const char* section; const char* key; };
struct BoolKey { const char* section; const char* key; };

// [등록] the current supplier's identity, copied from its PUSER row
inline constexpr StringKey fSaNo{"등록", "fSaNo"};      // business registration number
inline constexpr StringKey fSangho{"등록", "fSangho"};  // trade name
inline constexpr StringKey fName{"등록", "fName"};      // representative
inline constexpr StringKey fAddr{"등록", "fAddr"};      // address
inline constexpr StringKey fUptea{"등록", "fUptea"};    // business type
inline constexpr StringKey fUpjong{"등록", "fUpjong"};  // business item
inline constexpr StringKey fTel{"등록", "fTel"};        // telephone
inline constexpr StringKey fMail{"등록", "fMail"};      // e-mail
inline constexpr BoolKey dojuser{"등록", "dojuser"};    // print the seal image
inline constexpr BoolKey djnousr{"등록", "djnousr"};    // seal image into workbooks
inline constexpr IntKey PUSERCD{"등록", "PUSERCD"};     // the current supplier (PUSER.HCD)
inline constexpr StringKey PUSER{"등록", "PUSER"};      // owner chosen last for new partners
inline constexpr BoolKey PKind{"등록", "PKind"};        // black-and-white printing
inline constexpr BoolKey misu{"등록", "misu"};          // outstanding amount on statements
inline constexpr StringKey fMsge{"등록", "fMsge"};      // message line on tax invoices
inline constexpr StringKey fMsg2{"등록", "fMsg2"};      // message line on statements
inline constexpr BoolKey FirebirdClose{"등록", "FirebirdClose"};  // stop the server at exit

// [견적서] quotation print page
inline constexpr StringKey Texta{"견적서", "Texta"};
inline constexpr StringKey Textb{"견적서", "Textb"};
inline constexpr StringKey fkTop{"견적서", "fkTop"};
inline constexpr StringKey fkLft{"견적서", "fkLft"};

// [미리보기]
inline constexpr BoolKey Prvew{"미리보기", "Prvew"};

// [여백] print offsets
inline constexpr StringKey fdTop{"여백", "fdTop"};
inline constexpr StringKey fdLft{"여백", "fdLft"};
inline constexpr StringKey fgTop{"여백", "fgTop"};
inline constexpr StringKey fgLft{"여백", "fgLft"};
inline constexpr StringKey fpTop{"여백", "fpTop"};
inline constexpr StringKey fpLft{"여백", "fpLft"};

// [양식지]
inline constexpr BoolKey pFrm{"양식지", "pFrm"};

// [인쇄타입]
inline constexpr BoolKey dType{"인쇄타입", "dType"};   // true = 세금계산서, false = 계산서
inline constexpr BoolKey gType{"인쇄타입", "gType"};   // true = 거래명세표, false = 간이영수증

// [양식]
inline constexpr BoolKey rBtn{"양식", "rBtn"};   // true = 영수, false = 청구
inline constexpr BoolKey etax{"양식", "etax"};   // electronic-issue box preset

// [작업폴더] / [백업폴더]
inline constexpr StringKey wPath{"작업폴더", "wPath"};
inline constexpr StringKey fbPath{"백업폴더", "fbPath"};

// [ZipList] parameters handed to the archiver and the updater
inline constexpr StringKey ZipsDir{"ZipList", "ZipsDir"};
inline constexpr StringKey ZiptDir{"ZipList", "ZiptDir"};
inline constexpr StringKey ZipName{"ZipList", "ZipName"};
inline constexpr StringKey ZipFiles{"ZipList", "ZipFiles"};
inline constexpr StringKey ExeName{"ZipList", "ExeName"};
inline constexpr StringKey Tempday{"ZipList", "Tempday"};

// Defaults. The placeholder identity is a neutral sample company, shown only
// until the first supplier is loaded.
namespace defaults {
inline const QString kSaNo = QStringLiteral("000-00-00000");
inline const QString kSangho = QStringLiteral("(주)샘플상사");
inline const QString kName = QStringLiteral("홍길동");
inline const QString kAddr = QStringLiteral("서울특별시 중구 세종대로 110");
inline const QString kUptea = QStringLiteral("도소매");
inline const QString kUpjong = QStringLiteral("사무용품");
inline const QString kTelPlaceholder = QStringLiteral("02-000-0000");  // spreadsheet output
inline const QString kTextA = QStringLiteral("(주)샘플상사");
inline const QString kTextB = QStringLiteral("전화 02-000-0000  팩스 02-000-0001");
inline const QString kMsgeForPrint = QStringLiteral("계산서에 전달할 메시지 적는 부분....");
inline const QString kMsg2ForPrint = QStringLiteral("명세서에 전달할 메시지 적는 부분....");
inline const QString kMsgForSpreadsheet = QStringLiteral("상호명 전화");
inline const QString kSharedOwner = QStringLiteral("공통으로사용");
inline const QString kZero = QStringLiteral("0");
}  // namespace defaults

inline QString section(const char* s) { return QString::fromUtf8(s); }

inline QString Read(StringKey k, const QString& def) {
  return IniReadString(kSettingsFile, section(k.section), QString::fromUtf8(k.key), def);
}
inline int Read(IntKey k, int def) {
  return IniReadInteger(kSettingsFile, section(k.section), QString::fromUtf8(k.key), def);
}
inline bool Read(BoolKey k, bool def) {
  return IniReadBool(kSettingsFile, section(k.section), QString::fromUtf8(k.key), def);
}
inline bool Write(StringKey k, const QString& value) {
  return IniWriteString(kSettingsFile, section(k.section), QString::fromUtf8(k.key), value);
}
inline bool Write(IntKey k, int value) {
  return IniWriteInteger(kSettingsFile, section(k.section), QString::fromUtf8(k.key), value);
}
inline bool Write(BoolKey k, bool value) {
  return IniWriteBool(kSettingsFile, section(k.section), QString::fromUtf8(k.key), value);
}

// The same on a file loaded once (IniDocument) for windows that handle many keys.
inline QString Read(const IniDocument& d, StringKey k, const QString& def) {
  return d.readString(section(k.section), QString::fromUtf8(k.key), def);
}
inline int Read(const IniDocument& d, IntKey k, int def) {
  return d.readInteger(section(k.section), QString::fromUtf8(k.key), def);
}
inline bool Read(const IniDocument& d, BoolKey k, bool def) {
  return d.readBool(section(k.section), QString::fromUtf8(k.key), def);
}
inline void Write(IniDocument& d, StringKey k, const QString& value) {
  d.writeString(section(k.section), QString::fromUtf8(k.key), value);
}
inline void Write(IniDocument& d, IntKey k, int value) {
  d.writeInteger(section(k.section), QString::fromUtf8(k.key), value);
}
inline void Write(IniDocument& d, BoolKey k, bool value) {
  d.writeBool(section(k.section), QString::fromUtf8(k.key), value);
}

}  // namespace cfg
