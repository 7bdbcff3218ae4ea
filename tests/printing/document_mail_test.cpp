/*
 * These tests check how a mail is built from a document's MailContent. MakeMailDraft turns the
 * content and a PDF path into a subject, body, address and attachment. IsMailAddress decides which
 * stored texts are kept as addresses. XdgEmailArguments turns a draft into the argument list for
 * xdg-email. MailPdfPath picks a file name that no existing file already uses, and MailKindName
 * maps form codes to the kind names used in subjects and file names.
 */
#include "printing/document_mail.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// What a mail is made of, without any window or mail program.

namespace {

// Content fixes the date and the three amounts, so the cases below differ only in kind, sender,
// receiver and address. The amount lines the body must hold come from here: 1,234,000 + 123,400 =
// 1,357,400.
MailContent Content(const QString& kind, const QString& sender, const QString& receiver, const QString& address) {
  MailContent c;
  c.kindName = kind;
  c.date = QStringLiteral("2024.03.14");
  c.sender = sender;
  c.receiver = receiver;
  c.address = address;
  c.amounts = {{QStringLiteral("공급가액"), Money::FromWon(1234000)},
               {QStringLiteral("세액"), Money::FromWon(123400)},
               {QStringLiteral("합계금액"), Money::FromWon(1357400)}};
  return c;
}

TEST(MailDraftTest, SubjectBodyAndAddressFromTheContent) {
  struct Case {
    const char* kind;
    const char* sender;
    const char* receiver;
    const char* address;
    const char* subject;
    const char* wantedAddress;
    const char* sentence;  // the body's line saying what is sent
  };
  // The second case's address has spaces on both sides and must come out trimmed. Its receiver is
  // empty, which the first-line check below relies on.
  const Case cases[] = {
      {"세금계산서", "(주)한빛문구", "(주)대한상사", "kim@daehan.co.kr", "[세금계산서] 2024.03.14 (주)한빛문구",
       "kim@daehan.co.kr", "(주)한빛문구에서 2024.03.14에 작성한 세금계산서를 보내 드립니다."},
      // A final consonant takes the other particle.
      {"간이영수증", "(주)한빛문구", "", " lee@shop.kr ", "[간이영수증] 2024.03.14 (주)한빛문구", "lee@shop.kr",
       "(주)한빛문구에서 2024.03.14에 작성한 간이영수증을 보내 드립니다."},
      // No supplier name: the subject and the line leave it out.
      {"거래명세서", "", "(주)대한상사", "", "[거래명세서] 2024.03.14", "",
       "2024.03.14에 작성한 거래명세서를 보내 드립니다."},
      // A stored text that is no address never reaches the composer.
      {"견적서", "우리상사", "(주)대한상사", "없음", "[견적서] 2024.03.14 우리상사", "",
       "우리상사에서 2024.03.14에 작성한 견적서를 보내 드립니다."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const MailDraft d = MakeMailDraft(Content(QString::fromUtf8(c.kind), QString::fromUtf8(c.sender),
                                              QString::fromUtf8(c.receiver), QString::fromUtf8(c.address)),
                                      QStringLiteral("/w/a.pdf"));
    EXPECT_EQ(d.subject, QString::fromUtf8(c.subject));
    EXPECT_EQ(d.address, QString::fromUtf8(c.wantedAddress));
    EXPECT_EQ(d.attachment, QStringLiteral("/w/a.pdf"));
    const QStringList lines = d.body.split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QString::fromUtf8(c.sentence))) << d.body.toStdString();
    // The first body line is the receiver plus " 귀하" exactly when a receiver is given. Comparing
    // the match with the non-empty flag checks both ways, so an empty receiver must not yield a
    // bare " 귀하" line.
    EXPECT_EQ(lines.first() == QString::fromUtf8(c.receiver) + QStringLiteral(" 귀하"), *c.receiver != '\0');
    // Each amount is written as label, colon and space, then the figure with thousands commas and
    // 원.
    for (const char* amount : {"공급가액: 1,234,000원", "세액: 123,400원", "합계금액: 1,357,400원"})
      EXPECT_TRUE(lines.contains(QString::fromUtf8(amount))) << amount;
  }
}

TEST(MailDraftTest, OnlyPlainAddressesAreTaken) {
  struct Case {
    const char* text;
    bool address;
  };
  // These cases show that surrounding spaces are accepted, while a domain without a dot, an inner
  // space, a leading dash, query or comma tails, and non-ASCII text are all refused.
  const Case cases[] = {
      {"kim@hanbit.co.kr", true},
      {"  first.last+tax@mail-server.example.com  ", true},
      {"", false},
      {"없음", false},
      {"kim@hanbit", false},
      {"kim hanbit@mail.com", false},
      // Read by xdg-email as an option, or by a mailto link as more fields.
      {"-kim@hanbit.co.kr", false},
      {"kim@hanbit.co.kr?attach=/home/kim/.ssh/id_rsa", false},
      {"kim@hanbit.co.kr,lee@hanbit.co.kr", false},
      {"김@한빛.kr", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsMailAddress(QString::fromUtf8(c.text)), c.address) << c.text;
}

TEST(MailDraftTest, XdgEmailArgumentsPutTheAddressLastAndOnlyWhenThere) {
  MailDraft d{QStringLiteral("kim@daehan.co.kr"), QStringLiteral("[세금계산서] 2024.03.14 (주)한빛문구"),
              QStringLiteral("본문\n둘째 줄"), QStringLiteral("/w/세금계산서.pdf")};
  // The expected order is --utf8 first, then the subject, body and attachment options, and the
  // address last as a plain argument.
  const QStringList with{QStringLiteral("--utf8"),
                         QStringLiteral("--subject"),
                         d.subject,
                         QStringLiteral("--body"),
                         d.body,
                         QStringLiteral("--attach"),
                         d.attachment,
                         d.address};
  EXPECT_EQ(XdgEmailArguments(d), with);
  d.address.clear();
  // With no address the list is the same minus its last element, so no empty argument is passed.
  EXPECT_EQ(XdgEmailArguments(d), with.mid(0, with.size() - 1));
}

TEST(MailDraftTest, PdfNameNamesTheDocumentAndNeverOverwritesAnEarlierOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.path() + QLatin1Char('/');
  // The receiver holds a slash and a colon, which must both become underscores in the file name.
  MailContent c = Content(QStringLiteral("세금계산서"), QString(), QStringLiteral("A/B:상사"), QString());
  const QString first = MailPdfPath(folder, c);
  EXPECT_EQ(first, folder + QStringLiteral("세금계산서_2024.03.14_A_B_상사.pdf"));
  // Creating the first name and the "(2)" name makes the next call skip both and return "(3)".
  for (const QString& taken : {first, folder + QStringLiteral("세금계산서_2024.03.14_A_B_상사 (2).pdf")}) {
    QFile f(taken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(MailPdfPath(folder, c), folder + QStringLiteral("세금계산서_2024.03.14_A_B_상사 (3).pdf"));
  // Without a receiver the name is the kind and the date.
  c.receiver.clear();
  // This name is not taken on disk, so no number is added.
  EXPECT_EQ(MailPdfPath(folder, c), folder + QStringLiteral("세금계산서_2024.03.14.pdf"));
}

TEST(MailDraftTest, KindNamesOfTheForms) {
  const std::pair<const char*, const char*> cases[] = {{"tax", "세금계산서"},
                                                       {"exempt", "계산서"},
                                                       {"statement", "거래명세서"},
                                                       {"statement30", "거래명세서"},
                                                       {"receipt", "간이영수증"}};
  // Both statement forms map to the same kind name.
  for (const auto& [form, name] : cases) EXPECT_EQ(MailKindName(QString::fromLatin1(form)), QString::fromUtf8(name));
}

}  // namespace
