/*
 * Checks MovieShow, which turns a movie section's names into files under the project's Movie
 * folder. It keeps only those that can play, sums their lengths, maps an elapsed time to a movie
 * and a position, and places the window and subtitle on the screen. The fixture supplies a length
 * probe, which looks the bare file name up in lengths with -1 for unknown, and a logger that
 * appends each line to log.
 */
#include "player/MovieShow.h"
#include "support/Sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using ly::FrmMovieSection;
using ly::player::MovieShow;

class MovieShowTest : public lytest::SandboxTest
{
protected:
    QString folder() const { return sandbox.root() + "Rose/"; }

    // The lambdas capture the fixture, so lengths and log are read and written when the show asks,
    // not when they are created.
    MovieShow show(const FrmMovieSection &section)
    {
        return MovieShow(section, folder(),
                         [this](const QString &file) { return lengths.value(QFileInfo(file).fileName(), -1); },
                         [this](const QString &line) { log.append(line); });
    }

    // Every name gets the default pixel size, because these tests use only the names.
    static FrmMovieSection section(const QStringList &names)
    {
        FrmMovieSection s;
        for (const QString &name : names)
            s.movies.append({name, FrmMovieSection::kDefaultPixels});
        return s;
    }

    QHash<QString, qint64> lengths;
    QStringList log;
};

// bad.avi (length -1) and gone.avi (no file) are logged in list order and dropped. That leaves
// a.avi (3000) and b.mpg (2000), for a total of 5000.
TEST_F(MovieShowTest, MoviesFollowOneAnotherAndThoseThatCannotPlayAreLoggedAndLeftOut)
{
    for (const char *name : {"a.avi", "bad.avi", "b.mpg"})
        sandbox.writeFile(QString("Rose/Movie/") + name, "movie");
    lengths = {{"a.avi", 3000}, {"b.mpg", 2000}, {"bad.avi", -1}};
    const MovieShow s = show(section({"a.avi", "bad.avi", "gone.avi", "b.mpg"}));
    ASSERT_EQ(s.count(), 2);
    EXPECT_EQ(QFileInfo(s.files().at(1)).fileName(), "b.mpg");
    EXPECT_EQ(s.totalLength(), 5000);
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log.at(0).contains("bad.avi"));
    EXPECT_TRUE(log.at(1).contains("gone.avi"));

    struct Case
    {
        qint64 elapsed;
        int index;
        qint64 position;
    };
    // 2999 ms is still in the first movie and 3000 starts the second at 0. 4500 is 1500 ms into
    // the second. From the total of 5000 on, the index is -1 and the position is not checked.
    for (const Case &c : {Case{0, 0, 0}, Case{2999, 0, 2999}, Case{3000, 1, 0}, Case{4500, 1, 1500},
                          Case{5000, -1, 0}, Case{90000, -1, 0}}) {
        const MovieShow::Moment m = s.at(c.elapsed);
        EXPECT_EQ(m.index, c.index) << c.elapsed;
        if (c.index >= 0) {
            EXPECT_EQ(m.position, c.position) << c.elapsed;
        }
    }
}

TEST_F(MovieShowTest, AMovieThatLeadsOutOfTheMovieFolderIsNotPlayed)
{
    sandbox.writeFile("outside.avi", "movie");
    QDir().mkpath(folder() + "Movie");
    // link.avi is a symbolic link inside Movie that points at a file outside the project.
    ASSERT_TRUE(QFile::link(sandbox.root() + "outside.avi", folder() + "Movie/link.avi"));
    lengths = {{"link.avi", 3000}, {"outside.avi", 3000}};
    // Names that are no bare names never reach the show from the section reader; a link or
    // a name made up here must not either.
    const MovieShow s = show(section({"link.avi", "../outside.avi", ".."}));
    // All three are refused even though lengths are known for both targets, and each refusal
    // writes one log line.
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(log.size(), 3);
}

TEST_F(MovieShowTest, WindowIsTheStoredSizeInTheMiddleOrTheWholeScreenAndTheSubtitleStandsTopOrBottom)
{
    FrmMovieSection s = section({});
    s.pixWidth = 400;
    s.pixHeight = 300;
    const QRect screen(0, 0, 1000, 800);
    // The stored size is centred at (1000-400)/2=300, (800-300)/2=250. A width of 3000 is cut to
    // the screen's 1000 at x 0, while the height and its place stay as before.
    EXPECT_EQ(show(s).windowRect(screen), QRect(300, 250, 400, 300));
    s.pixWidth = 3000;
    EXPECT_EQ(show(s).windowRect(screen), QRect(0, 250, 1000, 300));
    s.fullScreen = true;
    EXPECT_EQ(show(s).windowRect(screen), screen);

    EXPECT_EQ(show(s).subtitleRect(QSize(400, 300), 25), QRect(0, 0, 400, 25));
    s.subtitlePosition = 1;
    // Subtitle position 0 is a strip of the given height at the top. Position 1 puts it at the
    // bottom, at 300-25=275.
    EXPECT_EQ(show(s).subtitleRect(QSize(400, 300), 25), QRect(0, 275, 400, 25));
}

} // namespace
