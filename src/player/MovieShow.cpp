/*
 * Filters a card's movie list down to playable files in the project's Movie folder, then maps time
 * since the movies began onto one of them, laid end to end. It also works out where the movie
 * window and the subtitle strip stand. The constructor fills two parallel lists, files and
 * lengths, and at and totalLength only read them.
 */
#include "player/MovieShow.h"

#include <QDir>
#include <QFileInfo>

namespace ly::player {

namespace {

// The file of a stored bare name in the Movie folder, when it is a plain file there (a link
// could lead out of the folder); empty otherwise.
QString movieFile(const QString &folder, const QString &name)
{
    // A name with a slash, or a dot entry, could point outside the folder, so only a bare name
    // goes on.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".")
        || name == QLatin1String(".."))
        return QString();
    const QFileInfo info(folder + name);
    if (info.isSymLink() || !info.isFile())
        return QString();
    const QString real = info.canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    // The resolved file's parent must be the Movie folder itself. The folder ends in a slash, so
    // "/p/Movie/" plus "a.mp4" gives "/p/Movie/a.mp4".
    if (root.isEmpty() || QFileInfo(real).absolutePath() != root)
        return QString();
    return info.absoluteFilePath();
}

} // namespace

MovieShow::MovieShow(const FrmMovieSection &section, const QString &projectFolder, const Duration &duration,
                     const std::function<void(const QString &)> &log)
    : m_section(section)
{
    const QString folder = projectFolder + QStringLiteral("Movie/");
    for (const MovieItem &item : section.movies) {
        const QString file = movieFile(folder, item.name);
        if (file.isEmpty()) {
            log(QStringLiteral("The movie \"%1\" is not in the card; it is left out.").arg(item.name));
            continue;
        }
        const qint64 ms = duration(file);
        if (ms <= 0) {
            log(QStringLiteral("The movie \"%1\" cannot be played; it is left out.").arg(item.name));
            continue;
        }
        m_files.append(file);
        m_lengths.append(ms);
    }
}

qint64 MovieShow::totalLength() const
{
    qint64 total = 0;
    for (qint64 ms : m_lengths)
        total += ms;
    return total;
}

MovieShow::Moment MovieShow::at(qint64 elapsed) const
{
    Moment m;
    if (elapsed < 0)
        elapsed = 0;
    // With lengths 3000 and 5000, elapsed 4000 skips the first movie and lands 1000 ms into the
    // second; 8000 or more falls through with index -1.
    for (int i = 0; i < count(); ++i) {
        if (elapsed < m_lengths.at(i)) {
            m.index = i;
            m.position = elapsed;
            return m;
        }
        elapsed -= m_lengths.at(i);
    }
    return m;
}

QRect MovieShow::windowRect(QRect screen) const
{
    if (m_section.fullScreen)
        return screen;
    // A 1024 by 768 movie on an 800 by 600 screen becomes 800 by 600, centred.
    const QSize size(std::min(m_section.pixWidth, screen.width()), std::min(m_section.pixHeight, screen.height()));
    QRect r(QPoint(0, 0), size);
    r.moveCenter(screen.center());
    return r;
}

QRect MovieShow::subtitleRect(QSize window, int height) const
{
    height = std::min(height, window.height());
    return QRect(0, m_section.subtitlePosition == 1 ? window.height() - height : 0, window.width(), height);
}

} // namespace ly::player
