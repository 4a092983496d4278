/*
 * Keeps the process-wide factory that makes web views, installs one that loads a web engine module
 * on first use, and decides which URLs a shown page may load. CreateWebView throws when no factory
 * is set. The factory from UseWebEngine loads the module, resolves lyCreateWebView once and keeps
 * that pointer for later views. IsWebRequestAllowed compares paths only after links and ".." are
 * resolved in both.
 */
#include "platform/WebView.h"

#include "shared/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QUrl>

namespace ly::platform {

namespace {

WebViewFactory &factory()
{
    // A function-local static, built on first use, so it exists before any SetWebViewFactory call.
    static WebViewFactory installed;
    return installed;
}

// The path with links and ".." resolved as far as it exists; the rest is cleaned, so a
// missing file below a linked folder still resolves through the link.
QString resolvedPath(const QString &path)
{
    QFileInfo info(path);
    QStringList rest;
    // Strips names off the end until an existing ancestor or the root is reached. For
    // /pages/link/new/a.swf, where link points to /srv and new does not exist, info stops at
    // /pages/link and rest holds new and a.swf, giving /srv/new/a.swf.
    while (!info.exists() && !info.isRoot() && !info.fileName().isEmpty()) {
        rest.prepend(info.fileName());
        info = QFileInfo(info.path());
    }
    QString base = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.filePath());
    for (const QString &part : std::as_const(rest))
        base += QLatin1Char('/') + part;
    return QDir::cleanPath(base);
}

} // namespace

void SetWebViewFactory(WebViewFactory f)
{
    factory() = std::move(f);
}

bool WebViewAvailable()
{
    return bool(factory());
}

WebView *CreateWebView(QWidget *parent)
{
    if (!factory())
        throw Error(kNoWebEngineText);
    return factory()(parent);
}

void UseWebEngine(const QString &modulePath)
{
    using Create = WebView *(*)(QWidget *);
    // create lives in the mutable lambda. It stays null after a failure, so the next CreateWebView
    // tries loading again; once found, it is reused.
    SetWebViewFactory([modulePath, create = Create(nullptr)](QWidget *parent) mutable {
        if (!create) {
            // Never unloaded: the engine keeps running until the program ends.
            QLibrary module(modulePath);
            module.setLoadHints(QLibrary::PreventUnloadHint);
            // A missing module gives the same text as a build without an engine.
            if (!QFileInfo::exists(modulePath))
                throw Error(kNoWebEngineText);
            if (!module.load())
                throw Error(QStringLiteral("The web engine cannot be loaded: ") + module.errorString());
            create = reinterpret_cast<Create>(module.resolve("lyCreateWebView"));
            if (!create)
                throw Error(QStringLiteral("The web engine cannot be loaded: ") + module.errorString());
        }
        return create(parent);
    });
}

QString WebEngineModuleBesideProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/lywebview.so");
}

bool IsWebRequestAllowed(const QUrl &url, const QString &pageFolder)
{
    return IsWebRequestAllowed(url, pageFolder, {});
}

bool IsWebRequestAllowed(const QUrl &url, const QString &pageFolder,
                         const QStringList &alsoReadable)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("data") || scheme == QLatin1String("blob"))
        return true;
    if (scheme == QLatin1String("about"))
        return url.path() == QLatin1String("blank");
    // file URLs with a host, and pages without a folder, are refused before any path is resolved.
    if (scheme != QLatin1String("file") || !url.host().isEmpty() || pageFolder.isEmpty())
        return false;
    const QString folder = resolvedPath(QFileInfo(pageFolder).absoluteFilePath());
    const QString target = resolvedPath(url.toLocalFile());
    // The added slash keeps a sibling such as /pages2 from matching /pages; the folder itself does
    // not match.
    if (target.startsWith(folder + QLatin1Char('/')))
        return true;
    for (const QString &path : alsoReadable) {
        const QString allowed = resolvedPath(QFileInfo(path).absoluteFilePath());
        // A listed file allows only that exact path, and a listed folder allows anything below it.
        if (target == allowed && QFileInfo(allowed).isFile())
            return true;
        if (QFileInfo(allowed).isDir() && target.startsWith(allowed + QLatin1Char('/')))
            return true;
    }
    return false;
}

void PrepareWebEngine()
{
    // The engine draws through Qt Quick, whose OpenGL context must share with the
    // application's; the attribute only has an effect before QApplication exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace ly::platform
