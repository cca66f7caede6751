/*
 * Checks that a number written with US separators comes back with the separators of the default
 * QLocale, and that text which is more than a number comes back untouched.
 */
#include "imports/locale_number/localenumber.h"

#include <gtest/gtest.h>

#include <QtCore/QLocale>

namespace {

// Runs the check under the given default locale and restores the previous one.
class LocaleNumber : public ::testing::Test
{
protected:
    void TearDown() override { QLocale::setDefault(m_previous); }
    // Built before the test changes anything, so it holds the default locale to restore.
    QLocale m_previous;
};

} // namespace

TEST_F(LocaleNumber, SeparatorsFollowTheUsersLocale)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(VlInterUtil_TranslateUSVersionToLocalizedNumber("-1,234,567.89"), CString("-1,234,567.89"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(VlInterUtil_TranslateUSVersionToLocalizedNumber("-1,234,567.89"), CString("-1.234.567,89"));
    EXPECT_EQ(VlInterUtil_TranslateUSVersionToLocalizedNumber("  12 USD"), CString("  12 USD"));
}
