#pragma once

#include "card/FrmMovieSection.h"

#include <QList>
#include <QRect>
#include <QStringList>

#include <functional>

// The movies of a playing card, without a window: the movies of [FrmMovie] that can be
// played, in order, one after another, each once, and the movie window's place on the screen.
// Which movie shows and where it stands is a function of the time since the movies started,
// so the test interface can show any moment.
namespace ly::player {

class MovieShow
{
public:
    // A movie's length in ms; negative when it cannot be played.
    using Duration = std::function<qint64(const QString &file)>;

    // Takes the movies found in the project's Movie folder that play for some time; each one
    // left out gets a line in log (what the card writes to its log).
    MovieShow(const FrmMovieSection &section, const QString &projectFolder, const Duration &duration,
              const std::function<void(const QString &)> &log);

    const FrmMovieSection &section() const { return m_section; }
    bool empty() const { return m_files.isEmpty(); }
    int count() const { return int(m_files.size()); }
    const QStringList &files() const { return m_files; }
    qint64 length(int index) const { return m_lengths.at(index); }
    // All movies one after another.
    qint64 totalLength() const;

    struct Moment
    {
        int index = -1;      // the movie showing; -1 once the last has ended
        qint64 position = 0; // ms into it
    };
    Moment at(qint64 elapsed) const;

    // Full screen with CheckScreen, else PixWidth × PixHeight (at most the screen's size) in the
    // middle of the screen.
    QRect windowRect(QRect screen) const;
    // The subtitle strip in a window of the given size for a strip of the given height: at
    // the top or at the bottom, as wide as the window.
    QRect subtitleRect(QSize window, int height) const;

private:
    FrmMovieSection m_section;
    QStringList m_files;
    QList<qint64> m_lengths;
};

} // namespace ly::player
