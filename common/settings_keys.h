#pragma once
#include <QString>

#include "common/program_folder.h"
#include "common/settings.h"

// Every section and key of "VistrelCfg.ini", with its type and default.
// Callers read and write through these names, never through spelled-out
// Korean texts, so a key cannot be mistyped: cfg::Read(cfg::PUSERCD) reads
// with the key's default, cfg::Read(cfg::fMsge, defaults::kMsgForSpreadsheet)
// with the reader's own.
namespace cfg {

// Each key carries the default its readers use when the key is absent; a
// string key whose readers use different defaults (fTel, fMsge, fMsg2), whose
// default depends on the program folder (fbPath: BackupFolderDefault()) or
// that only the archiver and updater read ([ZipList]) has none (def ==
// nullptr) and its readers pass their own.
struct StringKey {
  const char* section;
  const char* key;
  const char* def = nullptr;
};
struct IntKey {
  const char* section;
  const char* key;
  int def = 0;
};
struct BoolKey {
  const char* section;
  const char* key;
  bool def = false;
};

// The placeholder supplier identity: a neutral sample company, shown only
// until the first supplier is loaded.
namespace placeholder {
inline constexpr const char* kSaNo = "000-00-00000";
inline constexpr const char* kSangho = "(주)샘플상사";
inline constexpr const char* kName = "홍길동";
inline constexpr const char* kAddr = "서울특별시 중구 세종대로 110";
inline constexpr const char* kUptea = "도소매";
inline constexpr const char* kUpjong = "사무용품";
inline constexpr const char* kTel = "02-000-0000";
// The quotation's two supplier lines: registration number and business
// type above, the address below.
inline constexpr const char* kTextA = "등록번호 : 000-00-00000  업태 : 도소매";
inline constexpr const char* kTextB = "서울특별시 중구 세종대로 110";
}  // namespace placeholder

// [등록] the current supplier's identity, copied from its PUSER row
inline constexpr StringKey fSaNo{"등록", "fSaNo", placeholder::kSaNo};        // business registration number
inline constexpr StringKey fSangho{"등록", "fSangho", placeholder::kSangho};  // trade name
inline constexpr StringKey fName{"등록", "fName", placeholder::kName};        // representative
inline constexpr StringKey fAddr{"등록", "fAddr", placeholder::kAddr};        // address
inline constexpr StringKey fUptea{"등록", "fUptea", placeholder::kUptea};     // business type
inline constexpr StringKey fUpjong{"등록", "fUpjong", placeholder::kUpjong};  // business item
inline constexpr StringKey fTel{"등록", "fTel"};                              // telephone
inline constexpr StringKey fMail{"등록", "fMail", ""};                        // e-mail
inline constexpr BoolKey dojuser{"등록", "dojuser", true};                    // print the seal image
inline constexpr BoolKey djnousr{"등록", "djnousr", true};                    // seal image into workbooks
inline constexpr IntKey PUSERCD{"등록", "PUSERCD", 1};                        // the current supplier (PUSER.HCD)
inline constexpr StringKey PUSER{"등록", "PUSER", "공통으로사용"};            // owner chosen last for new partners
inline constexpr BoolKey PKind{"등록", "PKind", false};                       // black-and-white printing
inline constexpr BoolKey misu{"등록", "misu", true};                          // outstanding amount on statements
inline constexpr StringKey fMsge{"등록", "fMsge"};                            // message line on tax invoices
inline constexpr StringKey fMsg2{"등록", "fMsg2"};                            // message line on statements
inline constexpr BoolKey FirebirdClose{"등록", "FirebirdClose", false};       // stop the server at exit

// [견적서] quotation print page
inline constexpr StringKey Texta{"견적서", "Texta", placeholder::kTextA};
inline constexpr StringKey Textb{"견적서", "Textb", placeholder::kTextB};
inline constexpr StringKey fkTop{"견적서", "fkTop", "0"};
inline constexpr StringKey fkLft{"견적서", "fkLft", "0"};

// [미리보기]
inline constexpr BoolKey Prvew{"미리보기", "Prvew", true};

// [여백] print offsets
inline constexpr StringKey fdTop{"여백", "fdTop", "0"};
inline constexpr StringKey fdLft{"여백", "fdLft", "0"};
inline constexpr StringKey fgTop{"여백", "fgTop", "0"};
inline constexpr StringKey fgLft{"여백", "fgLft", "0"};
inline constexpr StringKey fpTop{"여백", "fpTop", "0"};
inline constexpr StringKey fpLft{"여백", "fpLft", "0"};

// [양식지]
inline constexpr BoolKey pFrm{"양식지", "pFrm", false};

// [인쇄타입]
inline constexpr BoolKey dType{"인쇄타입", "dType", true};  // true = 세금계산서, false = 계산서
inline constexpr BoolKey gType{"인쇄타입", "gType", true};  // true = 거래명세표, false = 간이영수증

// [양식]
inline constexpr BoolKey rBtn{"양식", "rBtn", true};  // true = 영수, false = 청구
inline constexpr BoolKey etax{"양식", "etax", true};  // electronic-issue box preset

// [작업폴더] / [백업폴더]
inline constexpr StringKey wPath{"작업폴더", "wPath", ""};
inline constexpr StringKey fbPath{"백업폴더", "fbPath"};

// [데이타베이스] where the books are, read at start-up (store/database_location.h):
// this machine's DbData/vistrel.gdb (the default; LocalServer: through this
// machine's Firebird server, which the program starts), or a database on a
// Firebird server of the office network
inline constexpr BoolKey DbServer{"데이타베이스", "Server", false};  // on a server of the office network
inline constexpr StringKey DbHost{"데이타베이스", "Host", ""};       // the server's name or address
inline constexpr IntKey DbPort{"데이타베이스", "Port", 0};           // its port; 0: Firebird's standard 3050
inline constexpr StringKey DbPath{"데이타베이스", "Path", ""};       // the database file on the server
// without Server: this machine's file through its Firebird server, started by the program
inline constexpr BoolKey DbLocalServer{"데이타베이스", "LocalServer", false};

// [도움말] the web server whose "/help/vistrel/" pages replace the help pages
// of the program folder ("https://host"); empty or not a real server: the
// program folder's help/ pages, shown without a network.
inline constexpr StringKey HelpServer{"도움말", "Server", ""};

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
inline const QString kSaNo = QString::fromUtf8(placeholder::kSaNo);
inline const QString kSangho = QString::fromUtf8(placeholder::kSangho);
inline const QString kName = QString::fromUtf8(placeholder::kName);
inline const QString kAddr = QString::fromUtf8(placeholder::kAddr);
inline const QString kUptea = QString::fromUtf8(placeholder::kUptea);
inline const QString kUpjong = QString::fromUtf8(placeholder::kUpjong);
inline const QString kTelPlaceholder = QString::fromUtf8(placeholder::kTel);  // spreadsheet output
inline const QString kTelForEditor;                                           // the editor: empty
inline const QString kTextA = QString::fromUtf8(placeholder::kTextA);
inline const QString kTextB = QString::fromUtf8(placeholder::kTextB);
inline const QString kMsgeForPrint = QStringLiteral("계산서에 전달할 메시지 적는 부분....");
inline const QString kMsg2ForPrint = QStringLiteral("명세서에 전달할 메시지 적는 부분....");
inline const QString kMsgForSpreadsheet = QStringLiteral("상호명 전화");
inline const QString kSharedOwner = QStringLiteral("공통으로사용");
inline const QString kZero = QStringLiteral("0");
}  // namespace defaults

// The message lines printed on tax invoices (fMsge) and statements (fMsg2).
// A new user's line is empty: the sample text ("계산서에 전달할 메시지 적는
// 부분....", "명세서에 …") is the box's grey hint, never printed. A settings
// file that still holds exactly the sample text (written by earlier versions
// when the page was confirmed unchanged) reads as empty too.
inline QString PrintMessageHint(StringKey k) {
  return QString::fromUtf8(k.key) == QLatin1String("fMsg2") ? defaults::kMsg2ForPrint : defaults::kMsgeForPrint;
}
inline QString PrintMessageOf(const QString& stored) {
  return stored == defaults::kMsgeForPrint || stored == defaults::kMsg2ForPrint ? QString() : stored;
}

// [백업폴더] fbPath when absent: the program folder's "BakUp/".
inline QString BackupFolderDefault() { return ProgramPath(QStringLiteral("BakUp/")); }

inline QString section(const char* s) { return QString::fromUtf8(s); }
inline QString DefaultOf(StringKey k) { return k.def ? QString::fromUtf8(k.def) : QString(); }

// Reads with the key's own default (the defaults table above).
inline QString Read(StringKey k) {
  return IniReadString(kSettingsFile, section(k.section), QString::fromUtf8(k.key), DefaultOf(k));
}
inline int Read(IntKey k) { return IniReadInteger(kSettingsFile, section(k.section), QString::fromUtf8(k.key), k.def); }
inline bool Read(BoolKey k) { return IniReadBool(kSettingsFile, section(k.section), QString::fromUtf8(k.key), k.def); }

inline QString Read(StringKey k, const QString& def) {
  return IniReadString(kSettingsFile, section(k.section), QString::fromUtf8(k.key), def);
}
inline int Read(IntKey k, int def) {
  return IniReadInteger(kSettingsFile, section(k.section), QString::fromUtf8(k.key), def);
}
inline bool Read(BoolKey k, bool def) {
  return IniReadBool(kSettingsFile, section(k.section), QString::fromUtf8(k.key), def);
}
// False with *error (when given) set to the Korean reason when the file
// cannot be written or the value cannot be held (see IniWriteString).
inline bool Write(StringKey k, const QString& value, QString* error = nullptr) {
  return IniWriteString(kSettingsFile, section(k.section), QString::fromUtf8(k.key), value, error);
}
inline bool Write(IntKey k, int value, QString* error = nullptr) {
  return IniWriteInteger(kSettingsFile, section(k.section), QString::fromUtf8(k.key), value, error);
}
inline bool Write(BoolKey k, bool value, QString* error = nullptr) {
  return IniWriteBool(kSettingsFile, section(k.section), QString::fromUtf8(k.key), value, error);
}

// The same on a file loaded once (IniDocument) for windows that handle many keys.
inline QString Read(const IniDocument& d, StringKey k) {
  return d.readString(section(k.section), QString::fromUtf8(k.key), DefaultOf(k));
}
inline int Read(const IniDocument& d, IntKey k) {
  return d.readInteger(section(k.section), QString::fromUtf8(k.key), k.def);
}
inline bool Read(const IniDocument& d, BoolKey k) {
  return d.readBool(section(k.section), QString::fromUtf8(k.key), k.def);
}
inline QString Read(const IniDocument& d, StringKey k, const QString& def) {
  return d.readString(section(k.section), QString::fromUtf8(k.key), def);
}
inline int Read(const IniDocument& d, IntKey k, int def) {
  return d.readInteger(section(k.section), QString::fromUtf8(k.key), def);
}
inline bool Read(const IniDocument& d, BoolKey k, bool def) {
  return d.readBool(section(k.section), QString::fromUtf8(k.key), def);
}

// The message line to print (see PrintMessageHint): empty when absent.
inline QString ReadPrintMessage(StringKey k) { return PrintMessageOf(Read(k, QString())); }
inline QString ReadPrintMessage(const IniDocument& d, StringKey k) { return PrintMessageOf(Read(d, k, QString())); }
inline bool Write(IniDocument& d, StringKey k, const QString& value) {
  return d.writeString(section(k.section), QString::fromUtf8(k.key), value);
}
inline bool Write(IniDocument& d, IntKey k, int value) {
  return d.writeInteger(section(k.section), QString::fromUtf8(k.key), value);
}
inline bool Write(IniDocument& d, BoolKey k, bool value) {
  return d.writeBool(section(k.section), QString::fromUtf8(k.key), value);
}

}  // namespace cfg
