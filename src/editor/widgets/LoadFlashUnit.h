#pragma once

#include "control/widgets/Ly_Form.h"
#include "editor/FlashChoice.h"
#include "editor/Library.h"
#include "editor/widgets/LibraryTree.h"

#include <QList>
#include <QStringList>

#include <atomic>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QThread;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TlyScrollboxFlash;
class TlyTrackbar;
namespace ly::platform {
class FlashPlayer;
}

// The Flash chooser of the Flash editor: SWF files from a Flash library, any folder, or the
// browser cache, a small preview that plays the chosen one (and full screen), and "&Add Flash",
// which hands the chosen file with its header texts to the editor while the window stays open.
// A file whose name cannot be stored reaches the editor as a copy under a storable name; the
// user's own file is never renamed or changed.
//
//     TFrmLoadFlash chooser(this, &flashEditor);   // flashEditor: a ly::FlashChoiceTarget
//     chooser.setLibrarySection("DirFlashSet");
//     chooser.ShowModal();
class TFrmLoadFlash : public Tly_Form, public ly::LibraryPages
{
    Q_OBJECT

public:
    // The columns of recordList; the last two are hidden.
    enum { NameColumn = 0, SizeColumn = 1, DateColumn = 2, FileColumn = 3, UrlColumn = 4 };
    static constexpr int kTimerMs = 100;
    // The path that unloads the Flash control: it names no file.
    static constexpr const char *kPlaceholderMovie = "c:\\qrj.swf";

    explicit TFrmLoadFlash(QWidget *owner = nullptr, ly::FlashChoiceTarget *target = nullptr);
    ~TFrmLoadFlash() override;

    void setLibrarySection(const QString &section) { m_section = section; }
    QString LibrarySection() const { return m_section; }
    void setTarget(ly::FlashChoiceTarget *target) { m_target = target; }

    // The file shown in the preview; empty when none.
    QString ChosenFile() const { return m_chosenFile; }
    // The header texts of the chosen file (empty unless its header was read completely).
    const ly::ChosenFlashTexts &ChosenTexts() const { return m_chosenTexts; }
    bool Paused() const { return m_paused; }
    // The prefix of status panel 5, kept by the text routine.
    QString FramePrefix() const { return m_framePrefix; }
    bool CacheSearching() const { return m_cacheThread != nullptr; }
    int SortMark(int column) const { return m_sort.Mark(column); }

    // Shows a folder in the browser: the location line, the gauge, the file count.
    void ShowFolder(const QString &folder);

    QLabel *TextTop_Lbl;
    QLabel *TextBtm_Lbl;
    QWidget *TabSheet3;             // the cache page
    QPushButton *BitBtn1;           // "Search"
    QPushButton *BitBtn2;           // "Stop"
    QPushButton *BitBtn3;           // "Delete All"
    QPushButton *BitBtn4;           // "Delete"
    QLabel *PnlFlash;               // the preview panel; its text is the preview caption
    ly::platform::FlashPlayer *Flash;
    QToolButton *BtnPlay;
    QToolButton *BtnPause;
    QToolButton *BtnStop;
    TlyTrackbar *TrackBar1;         // the progress bar
    QToolButton *BtnFull;
    QLabel *Panel_R_Top;            // the location line
    QStackedWidget *Notebook1;
    TlyScrollboxFlash *lyScrollboxFlash1;
    QTreeWidget *recordList;        // the cache list
    QProgressBar *Gauge1;
    QPushButton *BtnOpen;
    QPushButton *BtnCancel;
    QWidget *StatusBar1;
    QList<QLabel *> StatusPanels;   // the seven panels of StatusBar1
    QMenu *PopupMenu1;
    QAction *Menu_AddFlash;
    QAction *Menu_ShowPic;
    QTimer *Timer1;

public Q_SLOTS:
    void FormShow();
    void TreeView1Click(QTreeWidgetItem *node);
    void ShellTreeView1Change(QTreeWidgetItem *node);
    void PageControl1Change(int page);
    void lyScrollboxFlash1ThumbProgress(int Progress, int MaxValue);
    void lyScrollboxFlash1FlashClick(QObject *Sender, const QString &MyFile,
                                     const QString &GetFileName, const QString &GetFileSize,
                                     const QString &GetFileStyle, const QString &GetFileDateTime,
                                     const QString &GetServion, const QString &GetCountFrame,
                                     const QString &GetFileRate, const QString &GetFilePix);
    void lyScrollboxFlash1Click();
    void PopupMenu1Popup(const QPoint &at);
    void Timer1Timer();
    void BtnPlayClick();
    void BtnPauseClick();
    void BtnStopClick();
    void TrackBar1MouseDown();
    void TrackBar1MouseUp();
    void BtnFullClick();
    void BtnOpenClick();
    void BtnCancelClick();
    void BtnCreateClick();
    void BtnDeleteClick();
    void BtnRenameClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void recordListClick();
    void recordListColumnClick(int column);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The preview buttons: Play, Pause, progress bar, full screen, Stop.
    void SetButtons(bool play, bool pause, bool progress, bool full, bool stop);
    void ShowPlayButton(bool play);
    void LoadTexts();
    void LayoutParts();
    void PlaceBesideMainWindow();
    void SetDetailPanel(int index, const QString &text);
    void ClearDetailPanels();
    void ShowChosenTexts();
    // Shows a file in the preview and plays it; its texts are read afresh.
    void ChooseFile(const QString &file);
    // Nothing chosen: the preview empty, the buttons off, the panels empty.
    void ClearChoice();
    void PnlFlashResize();
    void StopCacheSearch();
    void CacheSearchFinished(const QList<ly::CachedSwf> &found);

    ly::FlashChoiceTarget *m_target;
    QString m_section = QLatin1String(ly::kFlashLibrary);
    ly::LibraryRecords m_records;
    QString m_chosenFile;
    ly::ChosenFlashTexts m_chosenTexts;
    bool m_paused = false;
    QString m_locationPrefix;
    QString m_sumPrefix;
    QString m_framePrefix;
    QString m_previewText;
    QString m_cacheFolder;
    ly::CacheSortState m_sort;
    std::shared_ptr<std::atomic<bool>> m_cacheStop;
    QThread *m_cacheThread = nullptr;
};
