/*
 * Checks the texts of each mail window against the table kRows, with one parameterised test per
 * window. WindowsOfTable turns the table into the list of window names, and Make creates the named
 * window through a factory map. The test then walks that window's rows and uses lytest::texts to
 * check that each control shows the expected text and has no accessibility fault.
 */
#include "MailWindowFixture.h"

#include "mail/MailMessage.h"
#include "mail/widgets/AboutBoxUnit.h"
#include "mail/widgets/MailUnit.h"
#include "mail/widgets/NewMailUnit.h"
#include "mail/widgets/SelectMailUnit.h"
#include "mail/widgets/SetMailUnit.h"
#include "mail/widgets/ToMailUnit.h"
#include "support/ControlTexts.h"

#include <QPlainTextEdit>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using lytest::texts::Made;
using lytest::texts::P;
using lytest::texts::Row;

// Every named text of every window of the mail program, grouped by window.
const Row kRows[] = {
    // TFrmSendMail
    {"TFrmSendMail", "", P::Title, 0, "Quillpost v1.0"},
    {"TFrmSendMail", "MenuFiles", P::Text, 0, "&File"},
    {"TFrmSendMail", "MenuNew", P::Text, 0, "New Mail"},
    {"TFrmSendMail", "MenuOpen", P::Text, 0, "Open Mail"},
    {"TFrmSendMail", "MenuSend", P::Text, 0, "Send Mail"},
    {"TFrmSendMail", "MenuSave", P::Text, 0, "Save Mail"},
    {"TFrmSendMail", "MenuClose", P::Text, 0, "Exit"},
    {"TFrmSendMail", "MenuView", P::Text, 0, "&View"},
    {"TFrmSendMail", "MenuTool", P::Text, 0, "Toolbar"},
    {"TFrmSendMail", "MenuStatus", P::Text, 0, "Statusbar"},
    {"TFrmSendMail", "MenuFileBox", P::Text, 0, "Enclosure frame"},
    {"TFrmSendMail", "MenuOptions", P::Text, 0, "&Option"},
    {"TFrmSendMail", "AddFile", P::Text, 0, "Add Files"},
    {"TFrmSendMail", "MyMail", P::Text, 0, "My Mail Setting"},
    {"TFrmSendMail", "SetMail", P::Text, 0, "Address book"},
    {"TFrmSendMail", "MenuAbouts", P::Text, 0, "&About"},
    {"TFrmSendMail", "MenuAbout", P::Text, 0, "About"},
    {"TFrmSendMail", "SpeedButton2", P::Text, 0, "ToMail:"},
    {"TFrmSendMail", "SpeedButton3", P::Text, 0, "CcMail:"},
    {"TFrmSendMail", "Label1", P::Text, 0, "Caption:"},
    {"TFrmSendMail", "BtnSend", P::Text, 0, "Send"},
    {"TFrmSendMail", "BtnSave", P::Text, 0, "Save"},
    {"TFrmSendMail", "BtnAddFile", P::Text, 0, "Add Files"},
    {"TFrmSendMail", "BtnMails", P::Text, 0, "Address book"},
    {"TFrmSendMail", "PopuAddFile", P::Text, 0, "Add Files"},
    {"TFrmSendMail", "PopuOpen", P::Text, 0, "Open"},
    {"TFrmSendMail", "PopuDelete", P::Text, 0, "Delete"},
    {"TFrmSendMail", "PopuDelAll", P::Text, 0, "Delete All Files"},
    {"TFrmSendMail", "EdtTitle", P::Text, 0, "Your greeting card came..."},
    {"TFrmSendMail", "body", P::Kept, 0,
     "Hello\n\n    [Please delete this, fill in your wish phrase]\n\n    [This line of fill in "
     "the enclosure in the greeting card of the document, to remind your friend, call her( he) "
     "download this machine and circulate!]\n\n\n"},
    // TFrmSetMail
    {"TFrmSetMail", "", P::Title, 0, "The mail constitution"},
    {"TFrmSetMail", "LblTitle1", P::Text, 0, "Personal mail constitution"},
    {"TFrmSetMail", "LblTitle2", P::Text, 0, "Please establish personal information with basic mail"},
    {"TFrmSetMail", "GroupBox1", P::Text, 0, "Personal mail constitution"},
    {"TFrmSetMail", "LblName1", P::Text, 0, "Name:"},
    {"TFrmSetMail", "LabelMail", P::Text, 0, "EMail:"},
    {"TFrmSetMail", "GroupBox2", P::Text, 0, "Mail server(SMTP)"},
    {"TFrmSetMail", "LabelSMTP", P::Text, 0, "Send out the mail server(SMTP)"},
    {"TFrmSetMail", "StmpCheck", P::Text, 0, "A verification of body(SMTP)"},
    {"TFrmSetMail", "Label20", P::Text, 0, "Mail User:"},
    {"TFrmSetMail", "Label21", P::Text, 0, "Mail Pass:"},
    {"TFrmSetMail", "LblPort", P::Text, 0, "Port:"},
    {"TFrmSetMail", "LblSecurity", P::Text, 0, "Security:"},
    {"TFrmSetMail", "BtnOk", P::Text, 0, "&Ok"},
    {"TFrmSetMail", "BtnCancel", P::Text, 0, "&Cancel"},
    // TFrmNewMail
    {"TFrmNewMail", "", P::Title, 0, "Address book"},
    {"TFrmNewMail", "LblTitle1", P::Text, 0, "The address book management"},
    {"TFrmNewMail", "LblTitle2", P::Text, 0, "Please increase to the address book with the modification"},
    {"TFrmNewMail", "LblName", P::Text, 0, "Name:"},
    {"TFrmNewMail", "LblMail", P::Text, 0, "Mail:"},
    {"TFrmNewMail", "BtnAdd", P::Text, 0, "&Add"},
    {"TFrmNewMail", "RecordList", P::Column, 0, "Name"},
    {"TFrmNewMail", "RecordList", P::Column, 1, "Mail"},
    {"TFrmNewMail", "PopuDelOne", P::Text, 0, "Delete"},
    {"TFrmNewMail", "PopuDelAll", P::Text, 0, "Delete All"},
    {"TFrmNewMail", "LblNumber", P::Text, 0, "Number:0"},
    // TFrmSelectMail
    {"TFrmSelectMail", "", P::Title, 0, "Choose the mail address"},
    {"TFrmSelectMail", "LblTitle1", P::Text, 0, "Choose the address"},
    {"TFrmSelectMail", "LblTitle2", P::Text, 0, "Please choose the address to increase the consignee frame..."},
    {"TFrmSelectMail", "Label1", P::Text, 0, "Address book"},
    {"TFrmSelectMail", "Label2", P::Text, 0, "Consignee"},
    {"TFrmSelectMail", "RecordList", P::Column, 0, "Name"},
    {"TFrmSelectMail", "RecordList", P::Column, 1, "E-Mail"},
    {"TFrmSelectMail", "ListConsignee", P::Column, 0, "Name"},
    {"TFrmSelectMail", "ListConsignee", P::Column, 1, "E-Mail"},
    {"TFrmSelectMail", "BtnOK", P::Text, 0, "Ok"},
    {"TFrmSelectMail", "BtnCancel", P::Text, 0, "Cancel"},
    {"TFrmSelectMail", "BtnRight", P::Hint, 0, "Move Right"},
    {"TFrmSelectMail", "BtnLeft", P::Hint, 0, "Move Left"},
    {"TFrmSelectMail", "BtnBook", P::Hint, 0, "Address book"},
    // TFrmToMail
    {"TFrmToMail", "", P::Title, 0, "The mail sends out"},
    {"TFrmToMail", "BtnCancel", P::Text, 0, "&Cancel"},
    {"TFrmToMail", "LblMailTitle", P::Text, 0, "Send out the mail:Roses for you"},
    {"TFrmToMail", "LblSendMails", P::Text, 0, "Mail address:ann@x.test;bob@x.test"},
    // TFrmAboutBox
    {"TFrmAboutBox", "", P::Title, 0, "About"},
    {"TFrmAboutBox", "ProductName", P::Text, 0, "System Name: "},
    {"TFrmAboutBox", "Version", P::Text, 0, "Version: "},
    {"TFrmAboutBox", "LblProgram", P::Text, 0, "Quillpost"},
    {"TFrmAboutBox", "LblVersion", P::Text, 0, "V1.0"},
    {"TFrmAboutBox", "lblMemory", P::Text, 0, "Can use the memory:"},
    {"TFrmAboutBox", "BtnOk", P::Text, 0, "Ok"},
};

// Each window as the program creates it; its texts are set at creation, so none is shown.
class MailTexts : public lytest::MailWindowFixture,
                  public ::testing::WithParamInterface<std::string>
{
protected:
    // The window made for the test is destroyed in the destructor body.
    ~MailTexts() override { made.owned.reset(); }

    // Returns an empty Made, whose window is null, for a name with no factory; the test stops on
    // that.
    static Made Make(const std::string &window)
    {
        const std::map<std::string, std::function<Made()>> factories = {
            {"TFrmSendMail", [] {
                 auto *mail = new TFrmSendMail;
                 // The reader ignores its string argument and returns the memo's whole plain text.
                 return Made::Own(mail, [mail](const QString &) {
                     return mail->MemoText->toPlainText();
                 });
             }},
            {"TFrmSetMail", [] { return Made::Own(new TFrmSetMail); }},
            {"TFrmNewMail", [] { return Made::Own(new TFrmNewMail); }},
            {"TFrmSelectMail", [] { return Made::Own(new TFrmSelectMail); }},
            {"TFrmToMail", [] {
                 // Two recipients and a subject; the table expects the subject in LblMailTitle and
                 // the addresses, joined by a semicolon, in LblSendMails.
                 TMailMessage message;
                 message.ToAddress = {QStringLiteral("ann@x.test"), QStringLiteral("bob@x.test")};
                 message.Subject = QStringLiteral("Roses for you");
                 // The window gets the sender from alice(), the message, and the recipient text as
                 // one string.
                 return Made::Own(new TFrmToMail(alice(), message,
                                                 QStringLiteral("ann@x.test;bob@x.test")));
             }},
            {"TFrmAboutBox", [] { return Made::Own(new TFrmAboutBox); }},
        };
        const auto factory = factories.find(window);
        return factory == factories.end() ? Made{} : factory->second();
    }

    // Holds the window under test; Make's result is assigned here at the start of the test.
    Made made;
};

// Walks kRows in order and adds a name whenever it differs from the last one added, so rows must
// stay grouped by window; a window whose rows were split would be listed and tested twice. The
// table gives six names.
std::vector<std::string> WindowsOfTable()
{
    std::vector<std::string> windows;
    for (const Row &row : kRows)
        if (windows.empty() || windows.back() != row.window)
            windows.emplace_back(row.window);
    return windows;
}

TEST_P(MailTexts, EveryNamedControlShowsItsTextAndIsHeardByIt)
{
    made = Make(GetParam());
    ASSERT_NE(made.window, nullptr) << "no factory for " << GetParam();
    for (const Row &row : kRows) {
        // Rows of other windows are skipped, so each window's test sees only its own rows.
        if (GetParam() != row.window)
            continue;
        // The trace names the control and its window in any failure reported inside the loop.
        SCOPED_TRACE(std::string(row.control) + " (row of " + row.window + ")");
        EXPECT_TRUE(lytest::texts::Shows(made, row))
            << "shows \"" << lytest::texts::Read(made, row).toStdString() << "\", not \""
            << row.text << "\"";
        // AccessibilityFault gives an empty text when the control passes; comparing strings prints
        // the fault otherwise.
        EXPECT_EQ(lytest::texts::AccessibilityFault(made, row).toStdString(), "");
    }
}

// Each test is named after its window, taken from the parameter.
INSTANTIATE_TEST_SUITE_P(EveryWindow, MailTexts, ::testing::ValuesIn(WindowsOfTable()),
                         [](const auto &info) { return info.param; });

} // namespace
