/*
 * Checks that every editor window shows the texts listed in kRows and passes an accessibility
 * check. The table drives one parameterized test per window name. The fixture's factory map builds
 * that one window, plus a main window as owner where needed and any helper windows it depends on.
 * Each of the window's rows is then compared through the lytest::texts helpers. Rows of kind Kept
 * name no control; they are read through a reader function that the factory puts into the Made it
 * returns. The constructor writes config before any window exists, and the destructor frees the
 * tested window before the windows it was built on.
 */
#include "editor/widgets/AddProUnit.h"
#include "editor/widgets/AutoUnit.h"
#include "editor/widgets/BlkTextSetUnit.h"
#include "editor/widgets/BlkUnit.h"
#include "editor/widgets/BuilderSetUnit.h"
#include "editor/widgets/BuilderUnit.h"
#include "editor/widgets/ControlUnit.h"
#include "editor/widgets/CreateDirUnit.h"
#include "editor/widgets/EveryDayUnit.h"
#include "editor/widgets/LoadFlashUnit.h"
#include "editor/widgets/LoadMorePicUnit.h"
#include "editor/widgets/LoadMusicUnit.h"
#include "editor/widgets/LoadOnePicUnit.h"
#include "editor/widgets/LoadTextUnit.h"
#include "editor/widgets/MainUnit.h"
#include "editor/widgets/MovieUnit.h"
#include "editor/widgets/NewUnit.h"
#include "editor/widgets/OptionUnit.h"
#include "editor/widgets/PictureTextUnit.h"
#include "editor/widgets/PictureUnit.h"
#include "editor/widgets/RecordMusicUnit.h"
#include "editor/widgets/SetFontDlgUnit.h"
#include "editor/widgets/ShowUnit.h"
#include "editor/widgets/SwfUnit.h"
#include "control/widgets/LyPanel.h"
#include "shared/Settings.h"
#include "support/ControlTexts.h"
#include "support/Sandbox.h"

#include <QGuiApplication>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using lytest::texts::Made;
using lytest::texts::P;
using lytest::texts::Row;

// Every named text of every editor window, grouped by window; a window's rows are checked on
// one window made by its factory below.
const Row kRows[] = {
    // TFrmMain
    {"TFrmMain", "Ttl_BtnHelp", P::Hint, 0, "Help"},
    {"TFrmMain", "Ttl_BtnMin", P::Hint, 0, "Minimize"},
    {"TFrmMain", "Ttl_BtnExit", P::Hint, 0, "Exit"},
    {"TFrmMain", "BtnDownLoad", P::Hint, 0, "Download Materials"},
    {"TFrmMain", "LblTitle", P::Text, 0, "Lyrabell v3.50"},
    {"TFrmMain", "Lbl_Title2", P::Text, 0, "Lyrabell v3.50"},
    {"TFrmMain", "LblHelpTitle", P::Text, 0, "Click Here==>>"},
    {"TFrmMain", "SbnBlk", P::Text, 0, "Backdrop"},
    {"TFrmMain", "SbnPhoto", P::Text, 0, "Fly Album"},
    {"TFrmMain", "SbnPicText", P::Text, 0, "Set Frame"},
    {"TFrmMain", "SbnFlash", P::Text, 0, "Set Flash"},
    {"TFrmMain", "SbnRealPlay", P::Text, 0, "Set Movie"},
    {"TFrmMain", "SbnBuilder", P::Text, 0, "Builder"},
    {"TFrmMain", "SbnEmail", P::Text, 0, "Send Mail"},
    {"TFrmMain", "File1", P::Text, 0, " &File "},
    {"TFrmMain", "New1", P::Text, 0, "New Project"},
    {"TFrmMain", "AddProject1", P::Text, 0, "Edit Project"},
    {"TFrmMain", "Open1", P::Text, 0, "Open Project"},
    {"TFrmMain", "Repont1", P::Text, 0, "Reopet Project"},
    {"TFrmMain", "Save1", P::Text, 0, "Save Project"},
    {"TFrmMain", "MemuClose", P::Text, 0, "Close All"},
    {"TFrmMain", "Exit1", P::Text, 0, "Exit Program"},
    {"TFrmMain", "Settings", P::Text, 0, " &Setting "},
    {"TFrmMain", "Background1", P::Text, 0, "Backdrop"},
    {"TFrmMain", "Album1", P::Text, 0, "Fly Album"},
    {"TFrmMain", "Flash1", P::Text, 0, "Set Flash"},
    {"TFrmMain", "Filems1", P::Text, 0, "Set Movie"},
    {"TFrmMain", "Frame1", P::Text, 0, "Set Frame"},
    {"TFrmMain", "SendMail1", P::Text, 0, "Send Mail"},
    {"TFrmMain", "Project1", P::Text, 0, " &Project "},
    {"TFrmMain", "Preview1", P::Text, 0, "Preview"},
    {"TFrmMain", "Builder1", P::Text, 0, "Builder"},
    {"TFrmMain", "Option", P::Text, 0, "Options"},
    {"TFrmMain", "Help1", P::Text, 0, " &Help "},
    {"TFrmMain", "Index", P::Text, 0, "Quick Help"},
    {"TFrmMain", "Help", P::Text, 0, "Help"},
    {"TFrmMain", "MyMail", P::Text, 0, "Send Mail To Author"},
    {"TFrmMain", "MainHttp", P::Text, 0, "Home Page"},
    {"TFrmMain", "UpdateSoft", P::Text, 0, "Download Materials"},
    {"TFrmMain", "About", P::Text, 0, "About"},
    {"TFrmMain", "MenuOutlook", P::Text, 0, "Send out the mail with the MS Outlook"},
    {"TFrmMain", "MenuQuillpost", P::Text, 0, "Run my Quillpost to send out the mail"},
    {"TFrmMain", "PopuOption", P::Text, 0, "System Option"},
    {"TFrmMain", "PopuQuickHelp", P::Text, 0, "Quick Help"},
    {"TFrmMain", "application title", P::Kept, 0, "Lyrabell "},
    {"TFrmMain", "system menu 99", P::Kept, 0, "Lyrabell &Home Page"},
    {"TFrmMain", "system menu 100", P::Kept, 0, "&About Soft"},
    {"TFrmMain", "menu bar", P::Kept, 0, " &File \n &Setting \n &Project \n &Help "},
    // TFrmBlk
    {"TFrmBlk", "Blk_GroupBox", P::Text, 0, "            Set Backdrop"},
    {"TFrmBlk", "Music_GroupBox", P::Text, 0, "            Load Music"},
    {"TFrmBlk", "Text_Check", P::Text, 0, "Set Background Text"},
    {"TFrmBlk", "BtnAddText", P::Text, 0, "&Attribute"},
    {"TFrmBlk", "Cartoon_Check", P::Text, 0, "&Move Effect"},
    {"TFrmBlk", "Shade_Check", P::Text, 0, "Shade Show"},
    {"TFrmBlk", "PictureFill_Check", P::Text, 0, "&Fill Picture"},
    {"TFrmBlk", "Front_Lbl", P::Text, 0, "Fo&reground Color"},
    {"TFrmBlk", "Back_Lbl", P::Text, 0, "&Background Color"},
    {"TFrmBlk", "LoadPic_Btn", P::Hint, 0, "Load Picture"},
    {"TFrmBlk", "AddMusic_Check", P::Text, 0, "Add &Music"},
    {"TFrmBlk", "AddMusic_Btn", P::Hint, 0, "Load Music"},
    {"TFrmBlk", "AddWAV_Check", P::Text, 0, "Add &Record"},
    {"TFrmBlk", "AddWAV_Btn", P::Hint, 0, "Record"},
    {"TFrmBlk", "MusicText_Lbl", P::Text, 0, "Play &Gradation"},
    {"TFrmBlk", "BtnUp", P::Hint, 0, "Move Up"},
    {"TFrmBlk", "BtnDown", P::Hint, 0, "Move Down"},
    {"TFrmBlk", "BtnDel", P::Hint, 0, "Delete"},
    {"TFrmBlk", "Preview_Lbl", P::Text, 0, " Preview "},
    {"TFrmBlk", "ListView1", P::Column, 0, "Filename"},
    {"TFrmBlk", "ListView1", P::Column, 1, "Size"},
    {"TFrmBlk", "ComPlayStyle", P::Items, 0, "When Begin Play\nWhen End Play"},
    {"TFrmBlk", "Cartoon_Com", P::Items, 0, "Clock\nAngel\nBeacon\nButterFly\nSnow Great\nSnow Small\nBlister\nThrob Heart\nHalo Color\nBicker Blk\nComputer Age\nDrizzle\nBlast Fire"},
    {"TFrmBlk", "Shade_Com", P::Items, 0, "Shade Show0\nShade Show1\nShade Show2"},
    {"TFrmBlk", "ComPlayStyle", P::Selected, 0, "0"},
    {"TFrmBlk", "Cartoon_Com", P::Selected, 0, "10"},
    {"TFrmBlk", "Shade_Com", P::Selected, 0, "1"},
    // TFrmPicture
    {"TFrmPicture", "BtnPicAdd", P::Hint, 0, "Load Picture"},
    {"TFrmPicture", "BtnDelOne", P::Hint, 0, "Delete"},
    {"TFrmPicture", "BtnDelAll", P::Hint, 0, "Delete All"},
    {"TFrmPicture", "BtnUp", P::Hint, 0, "Move Up"},
    {"TFrmPicture", "BtnDown", P::Hint, 0, "Move Down"},
    {"TFrmPicture", "BtnPicStyle", P::Hint, 0, "Effect"},
    {"TFrmPicture", "GroupBox1", P::Text, 0, "             Picture Property"},
    {"TFrmPicture", "GroupBox2", P::Text, 0, "             Windows Property"},
    {"TFrmPicture", "LblFilename", P::Text, 0, "Filename:"},
    {"TFrmPicture", "LblPro", P::Text, 0, "Property:"},
    {"TFrmPicture", "LblWindowPix", P::Text, 0, "Window Size(Pix):"},
    {"TFrmPicture", "LblWidth", P::Text, 0, "Width:"},
    {"TFrmPicture", "LblHeight", P::Text, 0, "Height:"},
    {"TFrmPicture", "LblPicBox", P::Text, 0, "Add Picture Frame:"},
    {"TFrmPicture", "LblPicDo", P::Text, 0, "Add Fill Picture:"},
    {"TFrmPicture", "RadioButton1", P::Text, 0, "Circulate Picture in Screen"},
    {"TFrmPicture", "RadioButton2", P::Text, 0, "Twinkling Picture in Screen"},
    {"TFrmPicture", "RadioButton3", P::Text, 0, "Picture is in Screen Center"},
    {"TFrmPicture", "LblPlayTime", P::Text, 0, "Picture Interval Time"},
    {"TFrmPicture", "LblSecond", P::Text, 0, "Second"},
    {"TFrmPicture", "LblStyle", P::Text, 0, "Please Select effect of the Picture"},
    {"TFrmPicture", "BtnApply", P::Text, 0, "Return"},
    {"TFrmPicture", "ListView1", P::Column, 0, "Filename:"},
    {"TFrmPicture", "ListView1", P::Column, 1, "Size:"},
    {"TFrmPicture", "ListView1", P::Column, 2, "Effect"},
    {"TFrmPicture", "Preview_Lbl", P::Text, 0, " Preview "},
    {"TFrmPicture", "CheckScreen", P::Text, 0, "Full Reach"},
    // TFrmSwf
    {"TFrmSwf", "FlashGroup", P::Text, 0, "             Flash Files"},
    {"TFrmSwf", "ChargeFlagGroup", P::Text, 0, "             Modify Flash"},
    {"TFrmSwf", "CheckBox1", P::Text, 0, "&Edit Flash Frame Scope"},
    {"TFrmSwf", "LblFlash2", P::Text, 0, "From Frame"},
    {"TFrmSwf", "LblFlash3", P::Text, 0, "To Frame"},
    {"TFrmSwf", "CheckBox3", P::Text, 0, "Add &Panel with defilade swf"},
    {"TFrmSwf", "SbnAdd", P::Text, 0, "&Add Panel"},
    {"TFrmSwf", "SbnSelect", P::Hint, 0, "Select All of the Frame"},
    {"TFrmSwf", "SbnFront", P::Hint, 0, "Move Frontad"},
    {"TFrmSwf", "SbnNext", P::Hint, 0, "Move Backwards"},
    {"TFrmSwf", "SbnCutStart", P::Hint, 0, "Cut Begin"},
    {"TFrmSwf", "SbnCutEnd", P::Hint, 0, "Cut End"},
    {"TFrmSwf", "SbnUpdate", P::Hint, 0, "Save"},
    {"TFrmSwf", "FlashListView", P::Column, 0, "Panel Name"},
    {"TFrmSwf", "FlashListView", P::Column, 1, "Frame Scope"},
    {"TFrmSwf", "FlashListView", P::Column, 2, "Text Name"},
    {"TFrmSwf", "ListView1", P::Column, 0, "Filename"},
    {"TFrmSwf", "ListView1", P::Column, 1, "Size"},
    {"TFrmSwf", "ListView1", P::Column, 2, "Pix"},
    {"TFrmSwf", "BtnPlay", P::Hint, 0, "Play"},
    {"TFrmSwf", "BtnPause", P::Hint, 0, "Pause"},
    {"TFrmSwf", "BtnStop", P::Hint, 0, "Stop"},
    {"TFrmSwf", "BtnFlashAdd", P::Hint, 0, "Load Swf"},
    {"TFrmSwf", "Add1", P::Text, 0, "Add Panel"},
    {"TFrmSwf", "Delete1", P::Text, 0, "Delete"},
    {"TFrmSwf", "EditCap", P::Text, 0, "Property"},
    {"TFrmSwf", "Add2", P::Text, 0, "Add Panel"},
    {"TFrmSwf", "Delete2", P::Text, 0, "Delete"},
    {"TFrmSwf", "DeleteAll1", P::Text, 0, "Delete All Panel"},
    {"TFrmSwf", "EdtPro", P::Text, 0, "Property"},
    {"TFrmSwf", "BtnDelOne", P::Hint, 0, "Delete"},
    {"TFrmSwf", "BtnDelAll", P::Hint, 0, "Delete All"},
    {"TFrmSwf", "BtnUp", P::Hint, 0, "Move Up"},
    {"TFrmSwf", "BtnDown", P::Hint, 0, "Move Down"},
    {"TFrmSwf", "BtnFull", P::Text, 0, "Full Screen"},
    {"TFrmSwf", "Preview_Lbl", P::Text, 0, " Preview "},
    {"TFrmSwf", "BtnGo", P::Text, 0, "Go"},
    {"TFrmSwf", "CheckScreen", P::Text, 0, "Full screen"},
    {"TFrmSwf", "default panel text", P::Kept, 0, "Panel"},
    // TFrmSetFontDlg
    {"TFrmSetFontDlg", "Label35", P::Text, 0, "The Panel Constitution"},
    {"TFrmSetFontDlg", "Label36", P::Text, 0, "The Panel Constitution"},
    {"TFrmSetFontDlg", "LblTextSet", P::Text, 0, "Front-panel property"},
    {"TFrmSetFontDlg", "GroupBox1", P::Text, 0, "Please input to the text"},
    {"TFrmSetFontDlg", "LblInputText", P::Text, 0, "Caption:"},
    {"TFrmSetFontDlg", "GroupBox2", P::Text, 0, "Align"},
    {"TFrmSetFontDlg", "Rbn_Center", P::Text, 0, "In the middle"},
    {"TFrmSetFontDlg", "Rbn_Left", P::Text, 0, "Left align"},
    {"TFrmSetFontDlg", "Rbn_Right", P::Text, 0, "Right align"},
    {"TFrmSetFontDlg", "BtnFont", P::Text, 0, "&Fonts"},
    {"TFrmSetFontDlg", "BtnPnlColor", P::Text, 0, "&Color"},
    {"TFrmSetFontDlg", "BtnOk", P::Text, 0, "&Ok"},
    // TFrmMovie
    {"TFrmMovie", "MovieGroup", P::Text, 0, "             Movie Files"},
    {"TFrmMovie", "ChargeFlagGroup", P::Text, 0, "             Modify Movie"},
    {"TFrmMovie", "LblMoviePix", P::Text, 0, "Movie Window Size(Pix)"},
    {"TFrmMovie", "CheckBox1", P::Text, 0, "Welter Text"},
    {"TFrmMovie", "LblAbout", P::Text, 0, "About Movie"},
    {"TFrmMovie", "BtnColor", P::Hint, 0, "Panel Color"},
    {"TFrmMovie", "BtnFont", P::Hint, 0, "Panel Font"},
    {"TFrmMovie", "ListView1", P::Column, 0, "Filename"},
    {"TFrmMovie", "ListView1", P::Column, 1, "FileSize"},
    {"TFrmMovie", "ListView1", P::Column, 2, "FilePix"},
    {"TFrmMovie", "BtnPlay", P::Hint, 0, "Play"},
    {"TFrmMovie", "BtnPause", P::Hint, 0, "Pause"},
    {"TFrmMovie", "BtnStop", P::Hint, 0, "Stop"},
    {"TFrmMovie", "BtnVolume", P::Hint, 0, "Volume"},
    {"TFrmMovie", "BtnNoVolume", P::Hint, 0, "NoVolume"},
    {"TFrmMovie", "BtnMovieAdd", P::Hint, 0, "Load Movie Files"},
    {"TFrmMovie", "BtnDelOne", P::Hint, 0, "Delete"},
    {"TFrmMovie", "BtnDelAll", P::Hint, 0, "Delete All Files"},
    {"TFrmMovie", "BtnUp", P::Hint, 0, "Move Up"},
    {"TFrmMovie", "BtnDown", P::Hint, 0, "Move Down"},
    {"TFrmMovie", "BtnFull", P::Text, 0, "Full Screen"},
    {"TFrmMovie", "LblWidth", P::Text, 0, "Width"},
    {"TFrmMovie", "LblHeight", P::Text, 0, "Height"},
    {"TFrmMovie", "Preview_Lbl", P::Text, 0, " Preview "},
    {"TFrmMovie", "CheckScreen", P::Text, 0, "Full screen"},
    {"TFrmMovie", "ComboBox2", P::Items, 0, "Top\nBottom"},
    {"TFrmMovie", "ComboBox2", P::Selected, 0, "0"},
    {"TFrmMovie", "subtitle", P::Kept, 0, "How are You?"},
    // TFrmPictureText
    {"TFrmPictureText", "LblObject", P::Text, 0, "Control Tree"},
    {"TFrmPictureText", "PnlControlTitle", P::Text, 0, "Select a Control"},
    {"TFrmPictureText", "LblProperties", P::Text, 0, "Control Property"},
    {"TFrmPictureText", "BtnPreview", P::Hint, 0, "Preview"},
    {"TFrmPictureText", "BtnFrameBmp", P::Hint, 0, "FormImage"},
    {"TFrmPictureText", "BtnPic", P::Hint, 0, "Image"},
    {"TFrmPictureText", "BtnText", P::Hint, 0, "StaticText"},
    {"TFrmPictureText", "BtnLyText", P::Hint, 0, "WelterText"},
    {"TFrmPictureText", "BtnURLText", P::Hint, 0, "URLText"},
    {"TFrmPictureText", "BtnBevel", P::Hint, 0, "Bevel"},
    {"TFrmPictureText", "NoteMain_LblWidth", P::Text, 0, "Width Pix"},
    {"TFrmPictureText", "NoteMain_LblHeight", P::Text, 0, "Height Pix"},
    {"TFrmPictureText", "NoteMain_LblColor", P::Text, 0, "Blk Color"},
    {"TFrmPictureText", "NoteMain_LblStyle", P::Text, 0, "FormStyle"},
    {"TFrmPictureText", "NoteMain_LblName", P::Text, 0, "TitleText"},
    {"TFrmPictureText", "NoteMain_LblStart", P::Text, 0, "Show Location"},
    {"TFrmPictureText", "NoteMain_LblEnd", P::Text, 0, "Close Location"},
    {"TFrmPictureText", "NoteMain_LblLock", P::Text, 0, "Lockup in Screen Center"},
    {"TFrmPictureText", "NoteMain_LblRandom", P::Text, 0, "Random Move"},
    {"TFrmPictureText", "NoteMain_LblRate", P::Text, 0, "Move Velocity"},
    {"TFrmPictureText", "NoteMain_LblIco", P::Text, 0, "Icon"},
    {"TFrmPictureText", "FrmPic_LblTop", P::Text, 0, "Top"},
    {"TFrmPictureText", "FrmPic_LblLeft", P::Text, 0, "Left"},
    {"TFrmPictureText", "FrmPic_LblWidth", P::Text, 0, "Width"},
    {"TFrmPictureText", "FrmPic_LblHeight", P::Text, 0, "Height"},
    {"TFrmPictureText", "FrmPic_LblName", P::Text, 0, "Name"},
    {"TFrmPictureText", "FrmPic_LblLoadPic", P::Text, 0, "Load Image"},
    {"TFrmPictureText", "FrmPic_LblColor", P::Text, 0, "TransparentColor"},
    {"TFrmPictureText", "Pic_LblTop", P::Text, 0, "Top"},
    {"TFrmPictureText", "Pic_LblLeft", P::Text, 0, "Left"},
    {"TFrmPictureText", "Pic_LblWidth", P::Text, 0, "Width"},
    {"TFrmPictureText", "Pic_LblHeight", P::Text, 0, "Height"},
    {"TFrmPictureText", "Pic_LblName", P::Text, 0, "Name"},
    {"TFrmPictureText", "Pic_LblPicture", P::Text, 0, "Filename"},
    {"TFrmPictureText", "Pic_LblAutoSize", P::Text, 0, "AutoSize"},
    {"TFrmPictureText", "Pic_LblStrech", P::Text, 0, "Stretch"},
    {"TFrmPictureText", "Pic_LblTrans", P::Text, 0, "Transparent"},
    {"TFrmPictureText", "StaticLbl_LblTop", P::Text, 0, "Top"},
    {"TFrmPictureText", "StaticLbl_LblLeft", P::Text, 0, "Left"},
    {"TFrmPictureText", "StaticLbl_LblWidth", P::Text, 0, "Width"},
    {"TFrmPictureText", "StaticLbl_LblHeight", P::Text, 0, "Height"},
    {"TFrmPictureText", "StaticLbl_LblName", P::Text, 0, "Name"},
    {"TFrmPictureText", "StaticLbl_LblFont", P::Text, 0, "Font"},
    {"TFrmPictureText", "StaticLbl_LblTreansparent", P::Text, 0, "Transparent"},
    {"TFrmPictureText", "StaticLbl_LblCaption", P::Text, 0, "Caption"},
    {"TFrmPictureText", "StaticLbl_LblColor", P::Text, 0, "Font Color"},
    {"TFrmPictureText", "AniLbl_LblTop", P::Text, 0, "Top"},
    {"TFrmPictureText", "AniLbl_LblLeft", P::Text, 0, "Left"},
    {"TFrmPictureText", "AniLbl_LblWidth", P::Text, 0, "Width"},
    {"TFrmPictureText", "AniLbl_LblHeight", P::Text, 0, "Height"},
    {"TFrmPictureText", "AniLbl_LblName", P::Text, 0, "Name"},
    {"TFrmPictureText", "AniLbl_LblTrans", P::Text, 0, "Transparent"},
    {"TFrmPictureText", "AniLbl_LblFont", P::Text, 0, "Font"},
    {"TFrmPictureText", "AniLbl_LblBorder", P::Text, 0, "Style"},
    {"TFrmPictureText", "AniLbl_LblEnabled", P::Text, 0, "MoveFlag"},
    {"TFrmPictureText", "AniLbl_LblInterval", P::Text, 0, "Interval"},
    {"TFrmPictureText", "AniLbl_LblAniStyle", P::Text, 0, "Move Direction"},
    {"TFrmPictureText", "AniLbl_LblText", P::Text, 0, "Load Text"},
    {"TFrmPictureText", "AniLbl_LblColor", P::Text, 0, "BackColor"},
    {"TFrmPictureText", "URLLbl_LblTop", P::Text, 0, "Top"},
    {"TFrmPictureText", "URLLbl_LblLeft", P::Text, 0, "Left"},
    {"TFrmPictureText", "URLLbl_LblName", P::Text, 0, "Name"},
    {"TFrmPictureText", "URLLbl_LblFont", P::Text, 0, "Font"},
    {"TFrmPictureText", "URLLbl_LblCaption", P::Text, 0, "Caption"},
    {"TFrmPictureText", "URLLbl_LblLink", P::Text, 0, "LinkColor"},
    {"TFrmPictureText", "URLLbl_LblHover", P::Text, 0, "HoverColor"},
    {"TFrmPictureText", "URLLbl_LblUrl", P::Text, 0, "OpenURL"},
    {"TFrmPictureText", "Bevel_LblTop", P::Text, 0, "Top"},
    {"TFrmPictureText", "Bevel_LblLeft", P::Text, 0, "Left"},
    {"TFrmPictureText", "Bevel_Width", P::Text, 0, "Width"},
    {"TFrmPictureText", "Bevel_LblHeight", P::Text, 0, "Height"},
    {"TFrmPictureText", "Bevel_LblName", P::Text, 0, "Name"},
    {"TFrmPictureText", "Bevel_LblShape", P::Text, 0, "Shape"},
    {"TFrmPictureText", "Bevel_LblStyle", P::Text, 0, "Style"},
    {"TFrmPictureText", "NoteMain_ComStyle", P::Items, 0, "Dialog\nNone"},
    {"TFrmPictureText", "NoteMain_ComStart", P::Items, 0, "Center\nLeftTop\nRightTop\nLeftBottom\nRightBottom"},
    {"TFrmPictureText", "NoteMain_ComRadcom", P::Items, 0, "True\nFalse"},
    {"TFrmPictureText", "NoteMain_ComAni", P::Items, 0, "Standard\nRapidness\nSlow"},
    {"TFrmPictureText", "Pic_ComAutosize", P::Items, 0, "True\nFalse"},
    {"TFrmPictureText", "Pic_ComStretch", P::Items, 0, "True\nFalse"},
    {"TFrmPictureText", "Pic_ComTrans", P::Items, 0, "True\nFalse"},
    {"TFrmPictureText", "StaticLbl_ComTransparent", P::Items, 0, "True\nFalse"},
    {"TFrmPictureText", "AniLbl_ComTrans", P::Items, 0, "True\nFalse"},
    {"TFrmPictureText", "AniLbl_ComAniStyle", P::Items, 0, "BtmToTop\nLeftToRight\nRightToLeft\nTtopToBtm"},
    {"TFrmPictureText", "AniLbl_ComEnabled", P::Items, 0, "True\nFalse"},
    {"TFrmPictureText", "AniLbl_ComBorder", P::Items, 0, "None\nSingle"},
    {"TFrmPictureText", "Bevel_ComStyle", P::Items, 0, "bsLowered\nbsRaised"},
    {"TFrmPictureText", "Bevel_ComShape", P::Items, 0, "bsBottomLine\nbsBox\nbsFrame\nbsLeftLine\nbsRightLine\nbsSpacer\nbsTopLine"},
    {"TFrmPictureText", "NoteMain_ComStyle", P::Selected, 0, "0"},
    {"TFrmPictureText", "NoteMain_ComStart", P::Selected, 0, "0"},
    {"TFrmPictureText", "NoteMain_ComRadcom", P::Selected, 0, "0"},
    {"TFrmPictureText", "NoteMain_ComAni", P::Selected, 0, "0"},
    {"TFrmPictureText", "Pic_ComAutosize", P::Selected, 0, "0"},
    {"TFrmPictureText", "Pic_ComStretch", P::Selected, 0, "1"},
    {"TFrmPictureText", "Pic_ComTrans", P::Selected, 0, "0"},
    {"TFrmPictureText", "StaticLbl_ComTransparent", P::Selected, 0, "0"},
    {"TFrmPictureText", "AniLbl_ComTrans", P::Selected, 0, "0"},
    {"TFrmPictureText", "AniLbl_ComAniStyle", P::Selected, 0, "0"},
    {"TFrmPictureText", "AniLbl_ComEnabled", P::Selected, 0, "0"},
    {"TFrmPictureText", "AniLbl_ComBorder", P::Selected, 0, "0"},
    {"TFrmPictureText", "Bevel_ComStyle", P::Selected, 0, "0"},
    {"TFrmPictureText", "Bevel_ComShape", P::Selected, 0, "1"},
    {"TFrmPictureText", "ListViewTitle", P::Node, 0, "Background"},
    // TFrmLoadOnePic
    {"TFrmLoadOnePic", "Label35", P::Text, 0, "Select an Image"},
    {"TFrmLoadOnePic", "Label36", P::Text, 0, "Select an Image"},
    {"TFrmLoadOnePic", "Panel_R_Top", P::Text, 0, "Location:", true},
    {"TFrmLoadOnePic", "StatusBar1", P::Panel, 0, "Sum Files Num:", true},
    {"TFrmLoadOnePic", "TextTop_Lbl", P::Text, 0, "Open Images Directory"},
    {"TFrmLoadOnePic", "TextBtm_Lbl", P::Text, 0, "Please Select an Image File"},
    {"TFrmLoadOnePic", "BtnOpen", P::Text, 0, "&Open"},
    {"TFrmLoadOnePic", "BtnCancel", P::Text, 0, "&Close"},
    {"TFrmLoadOnePic", "TabSheet1", P::Text, 0, "Card Directory"},
    {"TFrmLoadOnePic", "TabSheet2", P::Text, 0, "System Directory"},
    {"TFrmLoadOnePic", "BtnCreate", P::Hint, 0, "Create Directory"},
    {"TFrmLoadOnePic", "BtnDelete", P::Hint, 0, "Del Directory"},
    {"TFrmLoadOnePic", "BtnRename", P::Hint, 0, "Rename Directory"},
    {"TFrmLoadOnePic", "PnlPreview", P::Text, 0, "(Preview)"},
    // TFrmLoadMorePic
    {"TFrmLoadMorePic", "Label35", P::Text, 0, "Select a lot of Images"},
    {"TFrmLoadMorePic", "Label36", P::Text, 0, "Select a lot of Images"},
    {"TFrmLoadMorePic", "Panel_R_Top", P::Text, 0, "Location:", true},
    {"TFrmLoadMorePic", "StatusBar1", P::Panel, 0, "Sum Files Num:", true},
    {"TFrmLoadMorePic", "BtnOpen", P::Text, 0, "&Add pictures"},
    {"TFrmLoadMorePic", "BtnCancel", P::Text, 0, "&Close"},
    {"TFrmLoadMorePic", "TabSheet1", P::Text, 0, "MySoft list"},
    {"TFrmLoadMorePic", "TabSheet2", P::Text, 0, "System list"},
    {"TFrmLoadMorePic", "BtnCreate", P::Hint, 0, "Create Directory"},
    {"TFrmLoadMorePic", "BtnDelete", P::Hint, 0, "Del Directory"},
    {"TFrmLoadMorePic", "BtnRename", P::Hint, 0, "Rename Directory"},
    {"TFrmLoadMorePic", "Menu_AddPic", P::Text, 0, "&Add pictures"},
    {"TFrmLoadMorePic", "Menu_ShowPic", P::Text, 0, "Preview(100%)"},
    {"TFrmLoadMorePic", "PnlPreview", P::Text, 0, "(Preview)"},
    // TFrmLoadFlash
    {"TFrmLoadFlash", "Label35", P::Text, 0, "Open a Flash"},
    {"TFrmLoadFlash", "Label36", P::Text, 0, "Open a Flash"},
    {"TFrmLoadFlash", "Panel_R_Top", P::Text, 0, "Location:", true},
    {"TFrmLoadFlash", "StatusBar1", P::Panel, 0, "Sum Files Num:", true},
    {"TFrmLoadFlash", "TextTop_Lbl", P::Text, 0, "Open Swf Directory"},
    {"TFrmLoadFlash", "TextBtm_Lbl", P::Text, 0, "Please Select a swf File"},
    {"TFrmLoadFlash", "BtnOpen", P::Text, 0, "&Add Flash"},
    {"TFrmLoadFlash", "BtnCancel", P::Text, 0, "&Close"},
    {"TFrmLoadFlash", "TabSheet1", P::Text, 0, "MySoft List"},
    {"TFrmLoadFlash", "TabSheet2", P::Text, 0, "System List"},
    {"TFrmLoadFlash", "BtnCreate", P::Hint, 0, "Create Directory"},
    {"TFrmLoadFlash", "BtnDelete", P::Hint, 0, "Del Directory"},
    {"TFrmLoadFlash", "BtnRename", P::Hint, 0, "Rename Directory"},
    {"TFrmLoadFlash", "BtnPlay", P::Hint, 0, "Play"},
    {"TFrmLoadFlash", "BtnPause", P::Hint, 0, "Pause"},
    {"TFrmLoadFlash", "BtnStop", P::Hint, 0, "Stop"},
    {"TFrmLoadFlash", "BtnFull", P::Hint, 0, "Full Screen"},
    {"TFrmLoadFlash", "Menu_AddFlash", P::Text, 0, "&Add Flash"},
    {"TFrmLoadFlash", "Menu_ShowPic", P::Text, 0, "Preview(100%)"},
    {"TFrmLoadFlash", "TabSheet3", P::Text, 0, "DownLoad IE"},
    {"TFrmLoadFlash", "recordList", P::Column, 0, "FileName"},
    {"TFrmLoadFlash", "recordList", P::Column, 1, "Size"},
    {"TFrmLoadFlash", "recordList", P::Column, 2, "DateTime"},
    {"TFrmLoadFlash", "BitBtn1", P::Text, 0, "Search"},
    {"TFrmLoadFlash", "BitBtn2", P::Text, 0, "Stop"},
    {"TFrmLoadFlash", "BitBtn3", P::Text, 0, "Delete All"},
    {"TFrmLoadFlash", "BitBtn4", P::Text, 0, "Delete"},
    {"TFrmLoadFlash", "PnlFlash", P::Text, 0, "Preview"},
    {"TFrmLoadFlash", "frame-count prefix", P::Kept, 0, "CountFrame:"},
    // TFrmLoadMusic
    {"TFrmLoadMusic", "Label35", P::Text, 0, "Open a lot of Music Files"},
    {"TFrmLoadMusic", "Label36", P::Text, 0, "Open a lot of Music Files"},
    {"TFrmLoadMusic", "Panel_R_Top", P::Text, 0, "Location:", true},
    {"TFrmLoadMusic", "StatusBar1", P::Panel, 0, "Sum Files Num:", true},
    {"TFrmLoadMusic", "TextTop_Lbl", P::Text, 0, "Open Music Directory"},
    {"TFrmLoadMusic", "TextBtm_Lbl", P::Text, 0, "Open a lot of Music Files, mp3/wav/mid..."},
    {"TFrmLoadMusic", "TabSheet1", P::Text, 0, "Card List"},
    {"TFrmLoadMusic", "TabSheet2", P::Text, 0, "System List"},
    {"TFrmLoadMusic", "BtnCreate", P::Hint, 0, "Create Directory"},
    {"TFrmLoadMusic", "BtnDelete", P::Hint, 0, "Del Directory"},
    {"TFrmLoadMusic", "BtnRename", P::Hint, 0, "Rename Directory"},
    {"TFrmLoadMusic", "GroupBox_Music", P::Text, 0, "Play Music"},
    {"TFrmLoadMusic", "recordList", P::Column, 0, "Filename"},
    {"TFrmLoadMusic", "recordList", P::Column, 1, "Size"},
    {"TFrmLoadMusic", "recordList", P::Column, 2, "FileType"},
    {"TFrmLoadMusic", "MusicName_Lbl", P::Text, 0, "Filename"},
    {"TFrmLoadMusic", "BtnOpen", P::Text, 0, "&Open"},
    {"TFrmLoadMusic", "BtnCancel", P::Text, 0, "&Cancel"},
    // TFrmBlkTextSet
    {"TFrmBlkTextSet", "Label35", P::Text, 0, "Set Text of the background"},
    {"TFrmBlkTextSet", "Label36", P::Text, 0, "Set Text of the background"},
    {"TFrmBlkTextSet", "TextTop_Lbl", P::Text, 0, "Set Text of the background"},
    {"TFrmBlkTextSet", "TextBtm_Lbl", P::Text, 0, "Please Set Text of the background..."},
    {"TFrmBlkTextSet", "LabelTitle", P::Text, 0, "BackGround Text Property"},
    {"TFrmBlkTextSet", "FontGroupBox", P::Text, 0, "Example"},
    {"TFrmBlkTextSet", "LblFontExample", P::Text, 0, "Text"},
    {"TFrmBlkTextSet", "LblFontExample1", P::Text, 0, "Text"},
    {"TFrmBlkTextSet", "ChargeGroupBox", P::Text, 0, "Edit"},
    {"TFrmBlkTextSet", "ChargeText", P::Text, 0, "Caption"},
    {"TFrmBlkTextSet", "ChargeCheckBox", P::Text, 0, "Shadow"},
    {"TFrmBlkTextSet", "AniLbl", P::Text, 0, "MoveStyle"},
    {"TFrmBlkTextSet", "AniText_Radio1", P::Text, 0, "Twinkling Move"},
    {"TFrmBlkTextSet", "AniText_Radio2", P::Text, 0, "Plane Move"},
    {"TFrmBlkTextSet", "AniText_Radio3", P::Text, 0, "plumb Move"},
    {"TFrmBlkTextSet", "ListView1", P::Column, 0, "Function Options"},
    {"TFrmBlkTextSet", "ListView1", P::Column, 1, "Text"},
    {"TFrmBlkTextSet", "BtnFont1", P::Text, 0, "Set Font"},
    {"TFrmBlkTextSet", "BtnFont2", P::Text, 0, "Shadow Font"},
    {"TFrmBlkTextSet", "BtnOK", P::Text, 0, "&Ok"},
    {"TFrmBlkTextSet", "BtnCancel", P::Text, 0, "&Cancel"},
    {"TFrmBlkTextSet", "ListView1", P::Node, 0, "Add Move of the BackGround"},
    {"TFrmBlkTextSet", "ListView1", P::Node, 1, "Add Text of the Top"},
    {"TFrmBlkTextSet", "ListView1", P::Node, 2, "Add Text of the Bottom"},
    // TFrmRecordMusic
    {"TFrmRecordMusic", "Label35", P::Text, 0, "Recording Constitution Window"},
    {"TFrmRecordMusic", "Label36", P::Text, 0, "Recording Constitution Window"},
    {"TFrmRecordMusic", "TextTop_Lbl", P::Text, 0, "Recording constitution"},
    {"TFrmRecordMusic", "TextBtm_Lbl", P::Text, 0, "Recording Wav Files"},
    {"TFrmRecordMusic", "GroupBoxSet", P::Text, 0, "Recording constitution"},
    {"TFrmRecordMusic", "LblPosition", P::Text, 0, "Position:"},
    {"TFrmRecordMusic", "LblLength", P::Text, 0, "Length:"},
    {"TFrmRecordMusic", "LblFileName", P::Text, 0, "Filename:"},
    {"TFrmRecordMusic", "GroupBoxMusicV", P::Text, 0, "Volume control"},
    {"TFrmRecordMusic", "LblMusicV", P::Text, 0, "Volume"},
    {"TFrmRecordMusic", "BtnOpen", P::Text, 0, "&Open"},
    {"TFrmRecordMusic", "BtnCancel", P::Text, 0, "&Cancel"},
    {"TFrmRecordMusic", "BtnStart", P::Text, 0, "&New"},
    {"TFrmRecordMusic", "BtnSaveAs", P::Text, 0, "&Save"},
    // TFrmNew
    {"TFrmNew", "Label35", P::Text, 0, "Create Application"},
    {"TFrmNew", "Label36", P::Text, 0, "Create Application"},
    {"TFrmNew", "TextTop_Lbl", P::Text, 0, "Create Application"},
    {"TFrmNew", "TextBtm_Lbl", P::Text, 0, "Create New Project and Write Name of the Project..."},
    {"TFrmNew", "LblSelect", P::Text, 0, "Please Choice..."},
    {"TFrmNew", "CheckBlk", P::Text, 0, "Background"},
    {"TFrmNew", "CheckPicture", P::Text, 0, "Fly Album"},
    {"TFrmNew", "CheckFlash", P::Text, 0, "Set Flash"},
    {"TFrmNew", "CheckMovie", P::Text, 0, "Set Movie"},
    {"TFrmNew", "CheckPicText", P::Text, 0, "Set Frame"},
    {"TFrmNew", "LblLoca", P::Text, 0, "Lo&cation:"},
    {"TFrmNew", "LblPro", P::Text, 0, "Project &Name:"},
    {"TFrmNew", "BtnOk", P::Text, 0, "&Ok"},
    // TFrmAddPro
    {"TFrmAddPro", "Label35", P::Text, 0, "Modify the project model"},
    {"TFrmAddPro", "Label36", P::Text, 0, "Modify the project model"},
    {"TFrmAddPro", "TabSheet", P::Text, 0, "Please choose a model"},
    {"TFrmAddPro", "BtnOk", P::Text, 0, "&Ok"},
    {"TFrmAddPro", "BtnCancel", P::Text, 0, "&Cancel"},
    {"TFrmAddPro", "ListView1", P::Node, 0, "Fly Album"},
    {"TFrmAddPro", "ListView1", P::Node, 1, "Add Flash"},
    {"TFrmAddPro", "ListView1", P::Node, 2, "Add Movie"},
    {"TFrmAddPro", "ListView1", P::Node, 3, "Set Frame"},
    // TFrmCreateDir
    {"TFrmCreateDir", "Label35", P::Text, 0, "Create Directory"},
    {"TFrmCreateDir", "Label36", P::Text, 0, "Create Directory"},
    {"TFrmCreateDir", "LblTitle", P::Text, 0, "Create Directory and The document management"},
    {"TFrmCreateDir", "LblPath", P::Text, 0, "Lo&cation:"},
    {"TFrmCreateDir", "LblCreate", P::Text, 0, "Directory:"},
    {"TFrmCreateDir", "LblText", P::Text, 0, "Explain:"},
    {"TFrmCreateDir", "BtnOK", P::Text, 0, "&Ok"},
    {"TFrmCreateDir", "BtnCancel", P::Text, 0, "&Cancel"},
    {"TFrmCreateDir", "BtnOpen", P::Hint, 0, "Open"},
    // TFrmLoadText_English
    {"TFrmLoadText_English", "Label35", P::Text, 0, "Input the wish language"},
    {"TFrmLoadText_English", "Label36", P::Text, 0, "Input the wish language"},
    {"TFrmLoadText_English", "LblTitle", P::Text, 0, "Write in to bless the language"},
    {"TFrmLoadText_English", "BtnLoad", P::Text, 0, "&Load File"},
    {"TFrmLoadText_English", "BtnCancel", P::Text, 0, "&Cancel"},
    {"TFrmLoadText_English", "BtnOpen", P::Text, 0, "&Open"},
    // TFrmControl
    {"TFrmControl", "Label35", P::Text, 0, "Window"},
    {"TFrmControl", "Label36", P::Text, 0, "Window"},
    {"TFrmControl", "Copy1", P::Text, 0, "Copy"},
    {"TFrmControl", "Paste1", P::Text, 0, "Paste"},
    {"TFrmControl", "MenuDelete", P::Text, 0, "Delete"},
    // TFrmAuto
    {"TFrmAuto", "Label35", P::Text, 0, "Welcome to use the Lyrabell"},
    {"TFrmAuto", "Label36", P::Text, 0, "Welcome to use the Lyrabell"},
    {"TFrmAuto", "LblTitle", P::Text, 0, "Quick Start ..."},
    {"TFrmAuto", "LblNew", P::Text, 0, "Create a new Lyrabell project"},
    {"TFrmAuto", "LblOpen", P::Text, 0, "Open an example Lyrabell project"},
    {"TFrmAuto", "LblSaveOpen", P::Text, 0, "Open a recent Lyrabell project"},
    {"TFrmAuto", "AutoCheck", P::Text, 0, "Show Quick Start to Startup"},
    {"TFrmAuto", "BtnClose", P::Text, 0, "&Close"},
    {"TFrmAuto", "BtnHelp", P::Text, 0, "&Help"},
    // TFrmBuilder
    {"TFrmBuilder", "Label35", P::Text, 0, "Lyrabell - Set up the guide"},
    {"TFrmBuilder", "Label36", P::Text, 0, "Lyrabell - Set up the guide"},
    {"TFrmBuilder", "LblTitle", P::Text, 0, "Welcome to start set up the progress!"},
    {"TFrmBuilder", "LabelBegin", P::Text, 0, "That guide will lead you pass to set up a greeting card procedure need of step!"},
    {"TFrmBuilder", "Btn_BeginNext", P::Text, 0, "&Next >"},
    {"TFrmBuilder", "Btn_BeginCancel", P::Text, 0, "Cancel"},
    {"TFrmBuilder", "Label5", P::Text, 0, "The choice outputs the document"},
    {"TFrmBuilder", "Label6", P::Text, 0, "Please the choice exportation document"},
    {"TFrmBuilder", "LabelExeName", P::Text, 0, "Filename(.exe):"},
    {"TFrmBuilder", "Btn_SaveBrow", P::Text, 0, "&Brow"},
    {"TFrmBuilder", "Btn_SaveNext", P::Text, 0, "Next >"},
    {"TFrmBuilder", "Btn_SaveCancel", P::Text, 0, "Cancel"},
    {"TFrmBuilder", "Label10", P::Text, 0, "The greeting card manufacture degree of progress"},
    {"TFrmBuilder", "Label11", P::Text, 0, "Please wait for the greeting card manufacture in..."},
    {"TFrmBuilder", "LabelDo", P::Text, 0, "Manufacture the degree of progress:This needs several minutes, time, please wait for..."},
    {"TFrmBuilder", "Button2", P::Text, 0, "Cancel"},
    {"TFrmBuilder", "Label9", P::Text, 0, "Congratulate you, your project has already built up the success!"},
    {"TFrmBuilder", "Label14", P::Text, 0, "Elucidation:You can will born can carry out the document to copy to take up a post a the pedestal calculation up the usage;Or send out your friend's mailbox through an E-mail..."},
    {"TFrmBuilder", "GroupBox1", P::Text, 0, "Output the detailed data"},
    {"TFrmBuilder", "LblFilePath", P::Text, 0, "Position:"},
    {"TFrmBuilder", "LblFileSize", P::Text, 0, "File Size:"},
    {"TFrmBuilder", "BtnFinishPath", P::Text, 0, "Open the directory"},
    {"TFrmBuilder", "BtnFinished", P::Text, 0, "Finished"},
    // TFrmEveryDay
    {"TFrmEveryDay", "Label35", P::Text, 0, "Tip of the day"},
    {"TFrmEveryDay", "Label36", P::Text, 0, "Tip of the day"},
    {"TFrmEveryDay", "LblTitle1", P::Text, 0, "Did your know..."},
    {"TFrmEveryDay", "LblTitle2", P::Text, 0, "Did your know..."},
    {"TFrmEveryDay", "CheckBox1", P::Text, 0, "Start Tip on start"},
    {"TFrmEveryDay", "Button1", P::Text, 0, "&Next Tip"},
    {"TFrmEveryDay", "Button2", P::Text, 0, "Ok"},
    // TFrmOption
    {"TFrmOption", "Label35", P::Text, 0, "Option the constitution"},
    {"TFrmOption", "Label36", P::Text, 0, "Option the constitution"},
    {"TFrmOption", "TreeView1", P::Node, 0, "Basic constitution"},
    {"TFrmOption", "TreeView1", P::Node, 1, "System constitution"},
    {"TFrmOption", "TreeView1", P::Node, 2, "Engineering constitution"},
    {"TFrmOption", "Label1", P::Text, 0, "Browse"},
    {"TFrmOption", "Label2", P::Text, 0, "Browse Directory:"},
    {"TFrmOption", "Label3", P::Text, 0, "Directory"},
    {"TFrmOption", "Label4", P::Text, 0, "Builder"},
    {"TFrmOption", "Label5", P::Text, 0, "Output Directory:"},
    {"TFrmOption", "Label6", P::Text, 0, "Directory"},
    {"TFrmOption", "Label7", P::Text, 0, "Save Set"},
    {"TFrmOption", "Label8", P::Text, 0, "Save project number:"},
    {"TFrmOption", "BtnOk", P::Text, 0, "Ok"},
    {"TFrmOption", "BtnCancel", P::Text, 0, "Cancel"},
    {"TFrmOption", "Label11", P::Text, 0, "Other Set"},
    {"TFrmOption", "CheckBoxEvery", P::Text, 0, "Start Tip on start"},
    {"TFrmOption", "CheckBoxUpdate", P::Text, 0, "Automatic run the Fetchkit.exe"},
    {"TFrmOption", "CheckBoxAuto", P::Text, 0, "Show Quick Start to Startup"},
    {"TFrmOption", "Label12", P::Text, 0, "Projects"},
    {"TFrmOption", "Label13", P::Text, 0, "Please set the function for program"},
    {"TFrmOption", "CheckPicture", P::Text, 0, "Fly Album"},
    {"TFrmOption", "CheckFlash", P::Text, 0, "Set Flash"},
    {"TFrmOption", "CheckMovie", P::Text, 0, "Set movie"},
    {"TFrmOption", "CheckPicText", P::Text, 0, "Set Frame"},
    // TFrmShow
    {"TFrmShow", "LblVersion", P::Text, 0, "Lyrabell v3.50"},
    // TFrmBuilderSet
    {"TFrmBuilderSet", "Label1", P::Text, 0, "The setup of the Lyrabell end"},
    {"TFrmBuilderSet", "Label4", P::Text, 0, "Please Setting..."},
    {"TFrmBuilderSet", "GroupBox3", P::Text, 0, "The greeting card be over action"},
    {"TFrmBuilderSet", "CheckBoxRun", P::Text, 0, "Boot to running the program"},
    {"TFrmBuilderSet", "CheckBoxDialog", P::Text, 0, "Flick the talk text"},
    {"TFrmBuilderSet", "CheckBoxHttp", P::Text, 0, "Open the web page"},
    {"TFrmBuilderSet", "CheckBoxEMail", P::Text, 0, "Automatic reply mailbox address"},
    {"TFrmBuilderSet", "GroupBox1", P::Text, 0, "Add Flash Control"},
    {"TFrmBuilderSet", "CheckBoxFlash", P::Text, 0, "Pack join the Flash to broadcast to control the piece"},
    {"TFrmBuilderSet", "LabelFlash", P::Text, 0, "Elucidation:If pack of can carry out the document to compute in the other on board can't broadcast the animation of Flash, then ask you to choose!"},
    {"TFrmBuilderSet", "GroupBox2", P::Text, 0, "Broadcast the panel setup"},
    {"TFrmBuilderSet", "LblPanel", P::Text, 0, "In play Lyrabell process, you can control to the panel! Please select the nether CheckBox"},
    {"TFrmBuilderSet", "CheckBoxArrow", P::Text, 0, "Show arrow panel"},
    {"TFrmBuilderSet", "BtnPreview", P::Text, 0, "&Preview..."},
    {"TFrmBuilderSet", "BtnBuilder", P::Text, 0, "&Builder(*.exe)"},
    {"TFrmBuilderSet", "BtnSendMail", P::Text, 0, "&SendMail"},
};

// Makes the windows of the table: the main window (not shown, so no splash runs) is the owner
// of the editors; windows whose texts are set on showing are shown.
class EditorTexts : public ::testing::TestWithParam<std::string>
{
protected:
    // gtest builds a new fixture for every test, and the sandbox member is initialized before this
    // body runs, so each window name starts with its own sandbox and this setting. The count of 3
    // matches the three entries "Shade Show0", "Shade Show1" and "Shade Show2" expected in the
    // TFrmBlk Shade_Com items row; any other count would make that row fail.
    EditorTexts()
    {
        // Three gradients, so the background editor's gradient list has a known length.
        ly::WriteConfig(QStringLiteral("BlkShade"), QStringLiteral("Count"), QStringLiteral("3"));
    }
    // Teardown runs in a fixed order: the tested window first, then helper windows, then the main
    // window. TFrmBlkTextSet and TFrmControl are built on a held window, and most editors are
    // built with Main(), so each window goes before anything it was built on.
    ~EditorTexts() override
    {
        // Frees the window under test before the helpers it may keep a reference to, such as the
        // TFrmBlk passed to TFrmBlkTextSet or the TFrmPictureText passed to TFrmControl.
        made.owned.reset();
        // Helper windows are themselves built with Main(), so they must go before the main window
        // is reset below.
        holders.clear();
        // The main window goes last. For the TFrmMain test, made refers to this same window
        // without owning it, and by now made.owned has already been released.
        main.reset();
    }

    // Creates the main window on first use only, so windows that never call Main() (for example
    // TFrmSetFontDlg or TFrmShow) never build one. Each later call in the same test returns the
    // same instance.
    TFrmMain &Main()
    {
        // The main window is built but never shown. Per the class comment, that keeps its splash
        // from running while its texts and its role as owner are still available.
        if (!main)
            main = std::make_unique<TFrmMain>();
        // The reference stays valid until the destructor resets main, which is what lets the
        // TFrmMain reader lambda capture it by reference.
        return *main;
    }

    // Keeps a window that the tested window depends on alive for the rest of the test and returns
    // the same pointer. This lets a factory build the helper and pass it on in one expression, as
    // in Hold(new TFrmBlk(Main())).
    template <class W>
    W *Hold(W *window)
    {
        // The unique_ptr in holders takes ownership here, so the caller must not delete the
        // window. It is freed in the destructor, after made.owned and before main.
        holders.emplace_back(window);
        // Returned unchanged; callers dereference it to pass the helper by reference into the
        // constructor of the window under test.
        return window;
    }

    // Used for windows whose texts are set only when shown. Of the table's windows these are
    // TFrmLoadOnePic, TFrmLoadMusic, TFrmBlkTextSet, TFrmRecordMusic, TFrmNew and TFrmCreateDir.
    // The others are checked unshown.
    static Made Shown(QWidget *window)
    {
        // Showing comes before Made::Own so that any texts filled in while showing are in place
        // before the rows are read.
        window->show();
        // Wraps the shown window without a reader, so these windows can carry no Kept rows. None
        // of the six has any in kRows.
        return Made::Own(window);
    }

    // Builds the one window named by the test parameter and returns it wrapped in a Made. A name
    // with no entry yields a default Made, which the test rejects at once. All 24 window names in
    // kRows have an entry here.
    Made Make(const std::string &window)
    {
        // The map is rebuilt on each call, but each test calls Make only once, so that cost is
        // paid once per window. Each lambda defers construction so that only the requested window,
        // and only its own dependencies, are built.
        const std::map<std::string, std::function<Made()>> factories = {
            {"TFrmMain", [this] {
                 // The tested window here is the fixture's own main window, so a TFrmMain run and
                 // an editor's owner share the same Main() path.
                 TFrmMain &m = Main();
                 // The main window is not passed to Made::Own, so its lifetime stays with the main
                 // member. The second element reads Kept rows by key, where the key is the row's
                 // control name. The third element is given as nullptr.
                 return Made{&m, [&m](const QString &key) {
                                 // The Kept row "application title" expects "Lyrabell " with its
                                 // trailing space, so the display name must match exactly,
                                 // including that space.
                                 if (key == "application title")
                                     return QGuiApplication::applicationDisplayName();
                                 // System menu entries are read from the SysHomePage and SysAbout
                                 // members rather than found by name. The rows expect "Lyrabell
                                 // &Home Page" and "&About Soft", ampersands included.
                                 if (key == "system menu 99")
                                     return m.SysHomePage->text();
                                 if (key == "system menu 100")
                                     return m.SysAbout->text();
                                 // Any other key falls through to here. In kRows the only
                                 // remaining Kept key for TFrmMain is "menu bar".
                                 QStringList bar;
                                 // Only actions that have a QToolButton widget add a caption. For
                                 // an action with no widget, widgetForAction gives null and the
                                 // cast gives null too, so it is skipped, and so are non-button
                                 // widgets.
                                 for (QAction *a : m.ToolBar1->actions())
                                     if (auto *b = qobject_cast<QToolButton *>(
                                             m.ToolBar1->widgetForAction(a)))
                                         bar.append(b->text());
                                 // Joining with newlines must reproduce the row exactly. For
                                 // example, buttons " &File ", " &Setting ", " &Project " and "
                                 // &Help " give " &File \n &Setting \n &Project \n &Help ". A
                                 // missing button, an extra button or a changed order fails the
                                 // row.
                                 return bar.join('\n');
                             },
                             nullptr};
             }},
            {"TFrmBlk", [this] { return Made::Own(new TFrmBlk(Main())); }},
            {"TFrmPicture", [this] { return Made::Own(new TFrmPicture(Main())); }},
            {"TFrmMovie", [this] {
                 // The movie editor is owned by Main() and by Made, and it keeps a reader for its
                 // single Kept row, "subtitle".
                 auto *movie = new TFrmMovie(Main());
                 // The key is ignored, because "subtitle" is the only Kept row of TFrmMovie in
                 // kRows. A second Kept row for this window would need the key to be checked.
                 return Made::Own(movie, [movie](const QString &) {
                     // Takes the first entry of the panel's text, expected to be "How are You?".
                     // Using value(0) rather than indexing gives a default value instead of an
                     // out-of-range access if the panel holds no text.
                     return movie->LyPanel1->LyText().value(0);
                 });
             }},
            {"TFrmSwf", [this] {
                 // Same pattern as the movie editor. The only Kept row for TFrmSwf is "default
                 // panel text", expected to be "Panel".
                 auto *swf = new TFrmSwf(Main());
                 // Reads the text through the window's DefaultPanelText() accessor, since it is
                 // not shown by any named control.
                 return Made::Own(swf, [swf](const QString &) { return swf->DefaultPanelText(); });
             }},
            {"TFrmSetFontDlg", [] { return Made::Own(new TFrmSetFontDlg); }},
            {"TFrmPictureText",
             [this] { return Made::Own(new TFrmPictureText(Main())); }},
            {"TFrmLoadOnePic", [] { return Shown(new TFrmLoadOnePic); }},
            {"TFrmLoadMorePic", [] { return Made::Own(new TFrmLoadMorePic()); }},
            {"TFrmLoadMusic", [] { return Shown(new TFrmLoadMusic); }},
            {"TFrmLoadFlash", [] {
                 // Built without Main() and without showing; its texts are checked on the unshown
                 // window.
                 auto *chooser = new TFrmLoadFlash;
                 // The single Kept row "frame-count prefix" expects "CountFrame:", read through
                 // FramePrefix(), so the key can be ignored as above.
                 return Made::Own(chooser, [chooser](const QString &) { return chooser->FramePrefix(); });
             }},
            {"TFrmBlkTextSet", [this] {
                 // TFrmBlkTextSet is built on a background editor. That editor is held so that it
                 // outlives the dialog, and because it is not the tested window its own rows are
                 // not checked here.
                 TFrmBlk *blk = Hold(new TFrmBlk(Main()));
                 // The dialog is the tested window and is shown, so texts set on showing are
                 // present. It is freed before the held TFrmBlk in the destructor.
                 return Shown(new TFrmBlkTextSet(*blk));
             }},
            {"TFrmRecordMusic", [] { return Shown(new TFrmRecordMusic); }},
            {"TFrmNew", [this] {
                 // The project comes from the lazily built main window. The four-flag callback
                 // does nothing, since this test only reads texts and never confirms the dialog.
                 return Shown(new TFrmNew(Main().Project(), [](bool, bool, bool, bool) {}));
             }},
            {"TFrmAddPro", [] {
                 // A default-constructed ModuleChoice and a no-op callback are enough to build the
                 // dialog. The four ListView1 nodes expected in kRows must come from the dialog
                 // itself, not from these inputs.
                 return Made::Own(new TFrmAddPro(ly::ModuleChoice{}, [](bool, bool, bool, bool) {}));
             }},
            {"TFrmCreateDir", [] { return Shown(new TFrmCreateDir); }},
            {"TFrmLoadText_English",
             [] { return Made::Own(new TFrmLoadText_English(QStringList())); }},
            {"TFrmControl", [this] {
                 // TFrmControl needs a designer to work on, so one TFrmPictureText is held as a
                 // helper. That designer is separate from any TFrmPictureText built for that
                 // window's own test.
                 TFrmPictureText *designer = Hold(new TFrmPictureText(Main()));
                 // The control window is the tested one and refers to the held designer, which the
                 // destructor's order keeps alive until after this window is freed.
                 return Made::Own(new TFrmControl(*designer));
             }},
            {"TFrmAuto", [] { return Made::Own(new TFrmAuto(QPixmap(), [] {})); }},
            {"TFrmBuilder",
             [] { return Made::Own(new TFrmBuilder(QString(), QPixmap())); }},
            {"TFrmEveryDay", [] { return Made::Own(new TFrmEveryDay(QPixmap())); }},
            {"TFrmOption", [] { return Made::Own(new TFrmOption()); }},
            {"TFrmShow", [] { return Made::Own(new TFrmShow()); }},
            {"TFrmBuilderSet",
             [this] { return Made::Own(new TFrmBuilderSet(Main())); }},
        };
        // Looks up the parameter by exact, case-sensitive match against the map keys, which are
        // spelled as in kRows.
        const auto factory = factories.find(window);
        // An unknown name returns a default Made. For example, "TFrmFoo" reaches here and the test
        // stops at its ASSERT_NE with "no factory for TFrmFoo".
        if (factory == factories.end())
            return {};
        // Runs only the chosen factory, so windows for other parameters are never built in this
        // test.
        return factory->second();
    }

    // Declared first, so it is constructed before the constructor body writes config and destroyed
    // after every window. The explicit resets in the destructor run before any member is
    // destroyed.
    lytest::Sandbox sandbox;
    // Empty until Main() is first called; stays empty for windows built without an owner.
    std::unique_ptr<TFrmMain> main;
    // Owns helper windows only, never the window under test. They are freed in insertion order
    // when the vector is cleared.
    std::vector<std::unique_ptr<QWidget>> holders;
    // Filled by the test body rather than a local variable, so the destructor controls when the
    // tested window is freed relative to helpers and the main window.
    Made made;
};

// Lists each window name once, in table order, for use as the test parameters. With the current
// table this gives 24 names, starting with TFrmMain, TFrmBlk and TFrmPicture.
std::vector<std::string> WindowsOfTable()
{
    // Names are compared only with the last one added, so the result is right only while every
    // window's rows stay contiguous in kRows.
    std::vector<std::string> windows;
    // A name is added when it differs from the previous row's name. If a window's rows were split
    // into two runs, that name would appear twice and produce two instances under the same test
    // name.
    for (const Row &row : kRows)
        if (windows.empty() || windows.back() != row.window)
            windows.emplace_back(row.window);
    // The order here sets the order in which gtest instantiates and runs the per-window tests.
    return windows;
}

// Runs once per window name. It builds that window, then checks each of its rows for the expected
// text and for an empty accessibility fault. Rows of other windows are skipped.
TEST_P(EditorTexts, EveryNamedControlShowsItsTextAndIsHeardByIt)
{
    // Stored in the fixture member, not a local, so teardown follows the destructor's order.
    made = Make(GetParam());
    // ASSERT rather than EXPECT: with no window there is nothing to read, so the test stops here
    // instead of checking every row against null.
    ASSERT_NE(made.window, nullptr) << "no factory for " << GetParam();
    // Scans the whole table for each window. Rows keep their table order, so a window's rows are
    // checked in the order they are written.
    for (const Row &row : kRows) {
        // Skips rows of other windows. Matching is by exact name, as in the factory lookup.
        if (GetParam() != row.window)
            continue;
        // Every failure inside the loop is labelled with the control and its window. This matters
        // where one window has several rows for the same control, such as ListView1 columns 0 to
        // 2.
        SCOPED_TRACE(std::string(row.control) + " (row of " + row.window + ")");
        // Shows decides pass or fail, while Read is called only to print what was actually found.
        // For example, if LblTitle read "Lyrabell v3.5", the message would be: shows "Lyrabell
        // v3.5", not "Lyrabell v3.50".
        EXPECT_TRUE(lytest::texts::Shows(made, row))
            << "shows \"" << lytest::texts::Read(made, row).toStdString() << "\", not \""
            << row.text << "\"";
        // Compared against an empty string, so the check passes only when no fault is reported,
        // and any fault text is printed in the failure message. It runs for every row, Kept rows
        // included.
        EXPECT_EQ(lytest::texts::AccessibilityFault(made, row).toStdString(), "");
    }
}

// The name generator uses the window name as the test's suffix, giving names such as
// EveryWindow/EditorTexts.EveryNamedControlShowsItsTextAndIsHeardByIt/TFrmBlk. gtest accepts only
// letters, digits and underscores in these names, so window names in kRows must keep to those
// characters.
INSTANTIATE_TEST_SUITE_P(EveryWindow, EditorTexts, ::testing::ValuesIn(WindowsOfTable()),
                         [](const auto &info) { return info.param; });

} // namespace
