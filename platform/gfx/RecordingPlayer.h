#pragma once
// Replays a Recording into any QPainter: the recording's logical size is mapped
// onto a target rectangle of the painter. Pens keep at least one device pixel, so
// thin lines stay visible at any zoom; text is drawn glyph by glyph at the
// recorded advances, so it lands where the layout put it at every resolution.
// A replay never lets window events run: it may happen in a paint event.

#include "platform/gfx/Recording.h"

#include <QPainter>
#include <QRectF>
#include <memory>

namespace plat
{

void playRecording(QPainter &painter, const QRectF &target, const Recording &recording);

// Replays many recordings into one painter in turn, each as `playRecording` would,
// the way a band replays the drawings of its elements. Between two replays the
// painter may be clipped or filled; the painter's pen, brush, background and render
// hints are put back when the replayer goes, not after every recording.
class RecordingReplayer
{
public:
    explicit RecordingReplayer(QPainter &painter);
    ~RecordingReplayer();
    RecordingReplayer(const RecordingReplayer &) = delete;
    RecordingReplayer &operator=(const RecordingReplayer &) = delete;

    void play(const QRectF &target, const Recording &recording);

private:
    class Player;
    std::unique_ptr<Player> m_player;
};

} // namespace plat
