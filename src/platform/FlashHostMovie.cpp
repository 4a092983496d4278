/*
 * Builds, as raw bytes, an uncompressed SWF whose single frame holds one DoAction script, and the
 * HTML page that plays a SWF in the Ruffle player. Script assembles AVM1 bytecode into its own
 * byte array. FlashHostMovie chains Script calls into one main script, then wraps it with the
 * header, stage rectangle, frame rate and tags. Callback bodies are built as separate Scripts and
 * copied into function definitions, so each must be complete before it is passed. FlashPage fills
 * placeholders in a fixed HTML template and quotes each URL for where it lands.
 */
#include "platform/FlashHostMovie.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

namespace ly::platform {

namespace {

// AVM1 action codes (SWF file format, DoAction).
enum : uint8_t {
    kActionEnd = 0x00,
    kActionStop = 0x07,
    kActionPop = 0x17,
    kActionGetVariable = 0x1C,
    kActionSetVariable = 0x1D,
    kActionReturn = 0x3E,
    kActionGetMember = 0x4E,
    kActionSetMember = 0x4F,
    kActionCallMethod = 0x52,
    kActionPush = 0x96,
    kActionDefineFunction = 0x9B,
};

// SWF integers are little-endian, so 0x1234 is written as 0x34, then 0x12.
void putU16(QByteArray &out, uint32_t v)
{
    out += char(v & 0xFF);
    out += char(v >> 8 & 0xFF);
}

void putU32(QByteArray &out, uint32_t v)
{
    putU16(out, v & 0xFFFF);
    putU16(out, v >> 16);
}

// A small assembler for the few actions the host needs.
class Script
{
public:
    // Pushed as the AVM1 null type; it fills addCallback's unused instance argument.
    struct Null {};
    using Value = std::variant<QString, int, bool, Null>;

    // Emits one Push action carrying all the values, each behind its type byte, and the record
    // length is the payload size. Pushing the string "ei" gives a 4-byte payload: type, 'e', 'i',
    // terminator. Ints always take the 32-bit integer type.
    Script &push(std::initializer_list<Value> values)
    {
        QByteArray data;
        for (const Value &v : values) {
            if (const auto *s = std::get_if<QString>(&v)) {
                data += char(0); // string
                data += s->toUtf8();
                data += char(0);
            } else if (const auto *b = std::get_if<bool>(&v)) {
                data += char(5); // boolean
                data += char(*b ? 1 : 0);
            } else if (const auto *i = std::get_if<int>(&v)) {
                data += char(7); // integer
                putU32(data, uint32_t(*i));
            } else {
                data += char(2); // null
            }
        }
        m_code += char(kActionPush);
        putU16(m_code, uint32_t(data.size()));
        m_code += data;
        return *this;
    }
    Script &op(uint8_t code)
    {
        m_code += char(code);
        return *this;
    }
    // Pushes the clip or object named by a path from _root: "m" is _root.m.
    Script &root(const QString &member = {})
    {
        push({QStringLiteral("_root")}).op(kActionGetVariable);
        // An empty member leaves _root itself, which is the target of createEmptyMovieClip and
        // onEnterFrame.
        if (!member.isEmpty())
            push({member}).op(kActionGetMember);
        return *this;
    }
    // Calls object.method(args...) and drops the result; the object is pushed by `object`.
    template <typename PushObject>
    Script &call(PushObject object, const QString &method, QList<Value> argsLastFirst,
                 bool keepResult = false)
    {
        // CallMethod pops the method name, the object, the argument count and then the arguments,
        // with the first argument on top, so arguments go in last first. For {1, "m"} the stack
        // ends 1, "m", 2, object, name, which calls createEmptyMovieClip("m", 1).
        for (const Value &arg : argsLastFirst)
            push({arg});
        push({int(argsLastFirst.size())});
        object(*this);
        push({method}).op(kActionCallMethod);
        if (!keepResult)
            op(kActionPop);
        return *this;
    }
    // Pushes an anonymous function with the given parameters and body.
    Script &function(const QStringList &params, const Script &body)
    {
        // DefineFunction record: an empty name (a lone terminator), the parameter count and names,
        // then the body's byte length. The body follows the record rather than sitting inside it,
        // so the record length covers only head.
        QByteArray head;
        head += char(0); // no name
        putU16(head, uint32_t(params.size()));
        for (const QString &p : params) {
            head += p.toUtf8();
            head += char(0);
        }
        putU16(head, uint32_t(body.m_code.size()));
        m_code += char(kActionDefineFunction);
        putU16(m_code, uint32_t(head.size()));
        m_code += head;
        m_code += body.m_code;
        return *this;
    }
    Script &append(const Script &other)
    {
        m_code += other.m_code;
        return *this;
    }
    QByteArray bytes() const { return m_code; }

private:
    QByteArray m_code;
};

// A tag header holds the code in its top ten bits and the length in its low six. Lengths below 63
// use this short form; 0x3F in the length field selects the long form, with a 32-bit length after
// it. The 3-byte SetBackgroundColor takes a 2-byte header.
void putTag(QByteArray &out, int code, const QByteArray &body)
{
    if (body.size() < 0x3F) {
        putU16(out, uint32_t(code) << 6 | uint32_t(body.size()));
    } else {
        putU16(out, uint32_t(code) << 6 | 0x3F);
        putU32(out, uint32_t(body.size()));
    }
    out += body;
}

// The RECT 0, width, 0, height in twips.
QByteArray stageRect(int width, int height)
{
    // Pixels become twips at 20 per pixel, so 550 pixels gives 11000.
    const uint32_t xmax = uint32_t(std::clamp(width, 1, 8191) * 20);
    const uint32_t ymax = uint32_t(std::clamp(height, 1, 8191) * 20);
    constexpr int nbits = 18; // enough for 8191 × 20 twips
    QByteArray out;
    uint64_t acc = 0;
    int used = 0;
    // Shifts the low n bits of v into acc from bit n−1 down, which is most significant bit first,
    // and flushes each completed byte.
    const auto put = [&](uint32_t v, int n) {
        for (int i = n - 1; i >= 0; --i) {
            acc = acc << 1 | (v >> i & 1);
            if (++used == 8) {
                out += char(acc & 0xFF);
                acc = 0;
                used = 0;
            }
        }
    };
    // A 5-bit field width, then Xmin, Xmax, Ymin and Ymax in that width: 5 + 4 × 18 = 77 bits,
    // padded to 10 bytes.
    put(nbits, 5);
    for (const uint32_t v : {0u, xmax, 0u, ymax})
        put(v, nbits);
    // Left-aligns the last partial byte: with 5 bits pending, they move up by 3.
    if (used > 0)
        out += char((acc << (8 - used)) & 0xFF);
    return out;
}

// Pushes _root.clip.property; used for the callback bodies and for the frame report.
Script memberOf(const QString &clip, const QString &property)
{
    Script s;
    s.root(clip).push({property}).op(kActionGetMember);
    return s;
}

} // namespace

// The main script runs once, on the host's only frame. It makes clip m, starts loading the movie
// into it, stores ExternalInterface in the variable ei, registers the callbacks and installs the
// per-frame report. The callbacks look up ei and _root.m each time they run.
QByteArray FlashHostMovie(const FlashHostStage &stage, const QString &movieUrl)
{
    const auto rootObject = [](Script &s) { s.root(); };
    const auto clip = [](Script &s) { s.root(QStringLiteral("m")); };

    Script s;
    // The arguments are listed last first, so depth 1 comes before the name "m".
    s.call(rootObject, QStringLiteral("createEmptyMovieClip"), {1, QStringLiteral("m")});
    // Must follow the clip's creation, since the clip is looked up through _root.m.
    s.call(clip, QStringLiteral("loadMovie"), {movieUrl});
    // ei = flash.external.ExternalInterface
    s.push({QStringLiteral("ei"), QStringLiteral("flash")})
        .op(kActionGetVariable)
        .push({QStringLiteral("external")})
        .op(kActionGetMember)
        .push({QStringLiteral("ExternalInterface")})
        .op(kActionGetMember)
        .op(kActionSetVariable);

    // ei.addCallback(name, null, function (params) { body })
    const auto addCallback = [&](const QString &name, const QStringList &params,
                                 const Script &body) {
        // The function is pushed first because it is the last argument of ei.addCallback(name,
        // null, fn). Null, the name and the count 3 follow in one Push, then ei and the method
        // name.
        s.function(params, body);
        s.push({Script::Null{}, name, 3, QStringLiteral("ei")})
            .op(kActionGetVariable)
            .push({QStringLiteral("addCallback")})
            .op(kActionCallMethod)
            .op(kActionPop);
    };
    for (const auto &[name, property] : {std::pair{"lyFrame", "_currentframe"},
                                         std::pair{"lyTotal", "_totalframes"}}) {
        Script body = memberOf(QStringLiteral("m"), QLatin1String(property));
        // Return hands _root.m._currentframe or _totalframes back to the page's call.
        addCallback(QLatin1String(name), {}, body.op(kActionReturn));
    }
    for (const auto &[name, method] : {std::pair{"lyGotoStop", "gotoAndStop"},
                                       std::pair{"lyGotoPlay", "gotoAndPlay"}}) {
        Script body;
        // Pushes the parameter f, the count 1, then _root.m, which gives m.gotoAndStop(f) or
        // m.gotoAndPlay(f).
        body.push({QStringLiteral("f")}).op(kActionGetVariable).push({1});
        body.root(QStringLiteral("m"))
            .push({QLatin1String(method)})
            .op(kActionCallMethod)
            .op(kActionPop);
        addCallback(QLatin1String(name), {QStringLiteral("f")}, body);
    }
    for (const auto &[name, method] : {std::pair{"lyStop", "stop"}, std::pair{"lyPlay", "play"}}) {
        Script body;
        // With no arguments, the call pushes only the count 0, the clip and the method name.
        body.call(clip, QLatin1String(method), {});
        addCallback(QLatin1String(name), {}, body);
    }

    // _root.onEnterFrame = function () {
    //     _root.m._lockroot = true;
    //     ei.call("lyReport", _root.m._currentframe, _root.m._totalframes);
    // }
    Script report;
    // Set on every frame. SetMember pops the value, then the name, then the object.
    report.root(QStringLiteral("m")).push({QStringLiteral("_lockroot"), true}).op(kActionSetMember);
    const Script total = memberOf(QStringLiteral("m"), QStringLiteral("_totalframes"));
    const Script current = memberOf(QStringLiteral("m"), QStringLiteral("_currentframe"));
    // Arguments go last first, so _totalframes is pushed before _currentframe and "lyReport" comes
    // last. ei.call then receives ("lyReport", current, total).
    report.append(total).append(current);
    report.push({QStringLiteral("lyReport"), 3, QStringLiteral("ei")})
        .op(kActionGetVariable)
        .push({QStringLiteral("call")})
        .op(kActionCallMethod)
        .op(kActionPop);
    // The stack holds _root, "onEnterFrame" and the function; SetMember stores the function as
    // _root.onEnterFrame.
    s.root().push({QStringLiteral("onEnterFrame")}).function({}, report).op(kActionSetMember);
    // The host's own one-frame timeline stands still; its frame events go on.
    s.op(kActionStop).op(kActionEnd);

    QByteArray tags;
    putTag(tags, 69, QByteArray(4, '\0')); // FileAttributes: ActionScript 1/2, no network
    QByteArray colour;
    // Red, green, blue from the 0xRRGGBB value; bits above 24 are dropped.
    colour += char(stage.background >> 16 & 0xFF);
    colour += char(stage.background >> 8 & 0xFF);
    colour += char(stage.background & 0xFF);
    putTag(tags, 9, colour);   // SetBackgroundColor
    putTag(tags, 12, s.bytes()); // DoAction
    putTag(tags, 1, {});         // ShowFrame
    putTag(tags, 0, {});         // End

    QByteArray body = stageRect(stage.width, stage.height);
    // Frame rate as 8.8 fixed point: fraction byte first.
    const double rate = std::clamp(stage.frameRate > 0 ? stage.frameRate : 12.0, 1.0 / 256, 255.0);
    // 12 fps gives 3072 = 0x0C00, stored as 0x00, 0x0C. A rate of 0 or below falls back to 12.
    const auto fixed = uint32_t(std::lround(rate * 256));
    putU16(body, std::min<uint32_t>(fixed, 0xFFFF));
    putU16(body, 1); // one frame
    body += tags;

    // "FWS" marks an uncompressed SWF with version byte 8. The stored length counts the whole
    // file, including these 8 header bytes.
    QByteArray out("FWS");
    out += char(8);
    putU32(out, uint32_t(8 + body.size()));
    return out + body;
}

namespace {

QString jsString(const QString &text)
{
    QString out = QStringLiteral("'");
    for (const QChar c : text) {
        if (c == u'\\' || c == u'\'')
            out += u'\\';
        if (c.unicode() < 0x20 || c == u'<' || c == u'>' || c == u'&') {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            continue;
        }
        out += c;
    }
    return out + u'\'';
}

} // namespace

QString FlashPage(const QString &swfUrl, const QString &playerUrl, uint32_t background,
                  bool highQuality)
{
    // Zero-padded #rrggbb: 0xFF gives #0000ff.
    const QString colour = QStringLiteral("#%1").arg(background & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    QString page = QStringLiteral(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8">
<style>html,body{margin:0;padding:0;width:100%;height:100%;overflow:hidden;background:@COLOUR@}
#player{width:100%;height:100%;display:block}</style>
<script>
window.RufflePlayer = window.RufflePlayer || {};
window.RufflePlayer.config = {
  publicPath: @PLAYER@, autoplay: 'on', unmuteOverlay: 'hidden', splashScreen: false,
  contextMenu: 'off', letterbox: 'off', backgroundColor: '@COLOUR@', quality: '@QUALITY@',
  allowScriptAccess: true, openUrlMode: 'deny', warnOnUnsupportedContent: false,
  showSwfDownload: false, logLevel: 'error', preferredRenderer: 'canvas'
};
var ly = { frame: -1, total: 0, reports: 0, want: null };
function lyApply() {
  var p = document.getElementById('player');
  if (!ly.want || !p || typeof p.lyGotoStop !== 'function' || ly.total <= 0) return false;
  var w = ly.want; ly.want = null;
  try { if (w.playing) p.lyGotoPlay(w.frame); else p.lyGotoStop(w.frame); }
  catch (e) { ly.want = w; return false; }
  ly.frame = w.frame;
  return true;
}
function lyReport(frame, total) { ly.frame = frame; ly.total = total; ly.reports++; lyApply(); }
function lySync(frame, playing) { ly.want = { frame: frame, playing: playing }; return lyApply(); }
</script>
<script src=@RUFFLE@></script>
</head><body><script>
var player = window.RufflePlayer.newest().createPlayer();
player.id = 'player';
document.body.appendChild(player);
player.load({ url: @SWF@ });
</script></body></html>
)");
    // replace changes every occurrence; @COLOUR@ appears both in the CSS and in the player config.
    page.replace(QStringLiteral("@COLOUR@"), colour);
    page.replace(QStringLiteral("@QUALITY@"),
                 highQuality ? QStringLiteral("high") : QStringLiteral("low"));
    page.replace(QStringLiteral("@PLAYER@"), jsString(playerUrl));
    // The src is an HTML attribute, so it is HTML-escaped and double-quoted rather than made a
    // JavaScript literal. playerUrl must end in "/" for ruffle.js to fall inside its folder.
    page.replace(QStringLiteral("@RUFFLE@"), u'"' + QString(playerUrl + QStringLiteral("ruffle.js")).toHtmlEscaped() + u'"');
    page.replace(QStringLiteral("@SWF@"), jsString(swfUrl));
    return page;
}

} // namespace ly::platform
