#pragma once

#include <QDialog>
#include <QIcon>
#include <array>
#include <cstdint>

class QLabel;
class QPushButton;

namespace hushlattice::engine {
class HushLatticeText;
} // namespace hushlattice::engine

namespace hushlattice::ui {

class Line;
class Shape;

// The message information window: who made the hidden message and when, how much of the cover text's room the
// message and its information take, the whole room, and the minor errors of the reading, with a bar chart of the
// two shares beside the sizes, and whether the message is protected with a passphrase. It only reads the engine,
// which holds the text that was read.
class MsgInfo : public QDialog {
    Q_OBJECT
public:
    // Built from its layout, showing `icon` in its corner, modal over its owner when shown.
    MsgInfo(const engine::HushLatticeText& engine, const QIcon& icon, QWidget* owner = nullptr);

    // Runs once, before the window is shown: the icon, the values and the bars.
    void Form_Load();

    void cmdClose_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* addLabel(const char* name, std::size_t index, const QRectF& twips, const QFont& font);
    void layOutBars(std::int32_t messageBits, std::int32_t infoBits, std::int32_t capacity);

    QPushButton* cmdClose;
    std::array<Shape*, 3> shpLength{}; // message share, information share, whole room
    std::array<Line*, 2> linSep{};
    std::array<Shape*, 2> shpKey{}; // keys of the message and the information sizes
    std::array<QLabel*, 6> lblDesc{};
    std::array<QLabel*, 6> lblInfo{};
    QLabel* imgIcon;
    QLabel* lblProtected;
    QLabel* lblRepaired; // what a repair set right, above the Close button

    const engine::HushLatticeText& engine_;
    QIcon icon_;
};

} // namespace hushlattice::ui
