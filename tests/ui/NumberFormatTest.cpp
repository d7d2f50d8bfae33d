/*
 * Checks that groupedNumber turns a 64-bit integer into text with digits grouped in threes, using
 * the separator of the current default locale. The data function lists the value, the locale and
 * the expected text for each row. The test sets that locale as the default before each call, and
 * cleanup puts the system locale back.
 */
#include <NumberFormat.h>
#include <QLocale>
#include <QTest>

using namespace hushlattice;

class NumberFormatTest : public QObject {
    Q_OBJECT

private slots:
    // Each row changes the process-wide default locale, so restoring it keeps later tests from
    // running under the last row's locale.
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void groupsDigitsInThreesWithTheLocalesSeparator_data();
    void groupsDigitsInThreesWithTheLocalesSeparator();
};

void NumberFormatTest::groupsDigitsInThreesWithTheLocalesSeparator_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::addRow("zero") << qint64(0) << english << QStringLiteral("0");
    QTest::addRow("three digits") << qint64(999) << english << QStringLiteral("999");
    // The same 1134 gives "1,134" in English and "1.134" in German, so only the locale's separator
    // differs between these two rows.
    QTest::addRow("four digits, English") << qint64(1134) << english << QStringLiteral("1,134");
    QTest::addRow("four digits, German") << qint64(1134) << german << QStringLiteral("1.134");
    QTest::addRow("seven digits") << qint64(1234567) << english << QStringLiteral("1,234,567");
    QTest::addRow("negative") << qint64(-123456) << english << QStringLiteral("-123,456");
}

void NumberFormatTest::groupsDigitsInThreesWithTheLocalesSeparator() {
    QFETCH(qint64, value);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    // groupedNumber takes no locale argument, so the row's locale has to be made the default
    // before the call.
    QLocale::setDefault(locale);
    QCOMPARE(groupedNumber(value), text);
}

// No widgets are made here, so no QApplication is needed.
QTEST_APPLESS_MAIN(NumberFormatTest)
#include "NumberFormatTest.moc"
