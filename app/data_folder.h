#pragma once
#include <QString>

#include "common/program_folder.h"

// The data folder of a package installation (common/program_folder.h), made
// ready at every start before anything reads it: on the first start the
// folder (~/Vistrel) with DbData/, WorkData/ and BakUp/ (mode 0700) and the
// books, a copy of the delivered empty database of the install folder
// (mode 0600). What is there already is never replaced or changed, and the
// empty database never takes the place of books that existed: a name among
// them that is a link leading nowhere (a drive that is not mounted), or a
// missing database beside the files a restore leaves (a kept
// vistrel-before-restore-….gdb, a restore's work folder), stops the start
// with a message and nothing changed. A program folder installed by copying
// is its own data folder and is left as it is.

// Empty when the data folder is ready; otherwise the Korean reason.
QString PrepareDataFolder(const ProgramFolders& folders);

// The delivered empty database in the install folder of a package.
inline const QString kDatabaseTemplate = QStringLiteral("template/vistrel.gdb");

inline const QString kDataFolderCaption = QStringLiteral("자료폴더");
inline const QString kDanglingLinkText = QStringLiteral(
    "%1 은(는) 없는 곳(%2)을 가리키는 링크입니다.\n"
    "연결된 드라이브나 폴더를 다시 연결한 뒤 프로그램을 시작하시기 바랍니다. 아무것도 바꾸지 않았습니다.");
inline const QString kNotAFolderText = QStringLiteral("%1 은(는) 폴더가 아니어서 자료를 둘 수 없습니다.");
inline const QString kFolderNotMadeText = QStringLiteral("자료 폴더 %1 을(를) 만들지 못했습니다: %2");
inline const QString kRestoreTracesText = QStringLiteral(
    "%1 이(가) 없지만 복구하던 자료가 남아 있어 장부가 있었던 것으로 보입니다.\n"
    "빈 데이타베이스를 그 자리에 놓지 않았습니다. 남은 파일 중 가장 최근의 것을 %1 로 옮긴 뒤 "
    "다시 시작하시기 바랍니다.");
inline const QString kTemplateMissingText =
    QStringLiteral("빈 데이타베이스 %1 을(를) 읽을 수 없습니다. 프로그램을 다시 설치하시기 바랍니다.");
