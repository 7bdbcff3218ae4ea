#pragma once
// The document editor run as the ledger runs it, over a fresh database with
// the own company in the settings, for the editor's flow and field tests;
// keys go where a person's keys go (the focused widget).

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/format.h"
#include "common/settings_keys.h"
#include "common/today.h"
#include "documents/document_store.h"
#include "editors/dutyt_untf.h"
#include "store/supplier.h"
#include "tests/documents/store_flow_fixture.h"
#include "tests/support/keys.h"
#include "widgets/chkedit.h"
#include "widgets/hstring_grid.h"
#include "widgets/partner_pick.h"

inline QWidget* focused() { return FocusedWidget(); }
inline void type(const QString& text) { TypeIntoFocus(text); }
inline void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focused(), k, m); }
inline void enter() { key(Qt::Key_Return); }

class EditorFlowTest : public DocumentStoreTest {
 protected:
  void SetUp() override {
    DocumentStoreTest::SetUp();
    cfg::Write(cfg::fSaNo, QStringLiteral("123-45-67891"));
    cfg::Write(cfg::fSangho, QStringLiteral("우리상사"));
    cfg::Write(cfg::fName, QStringLiteral("홍대표"));
    cfg::Write(cfg::fAddr, QStringLiteral("서울 중구"));
    cfg::Write(cfg::fUptea, QStringLiteral("도소매"));
    cfg::Write(cfg::fUpjong, QStringLiteral("문구"));
    cfg::Write(cfg::fTel, QStringLiteral("(  02)123-4567"));
    cfg::Write(cfg::fMail, QStringLiteral("our@co.kr"));
    session.setSupplierHcd(1);
  }
  void TearDown() override { SetPartnerPicker({}); }

  // Opens the editor the way the ledger does and works it with fn; what the
  // editor reports goes to `reported` ("stored 3", "failed", "partner").
  int open(DocumentKind page, int fcd, const std::function<void(TdutytUntf&)>& fn) {
    ui.onModalWindow<TdutytUntf>(fn);
    TdutytUntf editor(session, page, fcd);
    QObject::connect(&editor, &TdutytUntf::documentStored,
                     [this](int stored) { reported << QStringLiteral("stored %1").arg(stored); });
    QObject::connect(&editor, &TdutytUntf::storeFailed, [this] { reported << QStringLiteral("failed"); });
    QObject::connect(&editor, &TdutytUntf::partnerRegistered, [this] { reported << QStringLiteral("partner"); });
    return editor.Open();
  }

  QStringList reported;
};
