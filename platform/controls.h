// The controls of a form. Each holds its state in the portable layer; the
// window's peer realises it (native controls) or paints it (images).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/color.h"
#include "platform/design.h"
#include "platform/rect.h"
#include "platform/window_peer.h"

namespace velk::forms {

class Form;

class Control {
public:
    Control(Form& form, const ControlDesign& design, int ordinal);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const ControlDesign& Design() const { return design_; }
    ControlKind Kind() const { return design_.kind; }
    const char* Name() const { return design_.name; }
    int16_t Index() const { return design_.index; }
    // Place of the control in its form's design.
    int Ordinal() const { return ordinal_; }
    Form& Parent() const { return form_; }

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    // A disabled control takes no input and no focus; the keyboard passes
    // over it. A timer that is not enabled does not tick.
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);

    // Back to the design's values; done when the form is loaded.
    virtual void Reset();

    // Click of a command button or an option button.
    std::function<void()> onClick;

protected:
    WindowPeer* Peer() const;
    // The flag alone, for a control whose peer hears of it in its own way.
    void StoreEnabled(bool enabled) { enabled_ = enabled; }
    // The backend's native controls, when the form is loaded and has them.
    ControlPeer* NativePeer() const;
    Form& form_;
    const ControlDesign& design_;

private:
    int ordinal_;
    bool visible_;
    bool enabled_;
};

// A picture drawn on the window's surface; it has no window of its own.
// A change only marks the form's images as changed: the form hands the
// window the net change once the event that made it is done.
class Image : public Control {
public:
    using Control::Control;
    void Reset() override;
    void SetVisible(bool visible) override;

    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    float Left() const { return left_; }
    float Top() const { return top_; }
    void SetLeft(float left);
    void SetTop(float top);
    int Width() const { return design_.width; }
    int Height() const { return design_.height; }
    // Where the picture lies, in pixels of the window's client area.
    Rect Bounds() const;

private:
    void Move(float left, float top);
    bool stretch_ = false;
    float left_ = 0, top_ = 0;
};

class Timer : public Control {
public:
    using Control::Control;
    void Reset() override;

    int32_t Interval() const { return interval_; }
    // A negative interval is refused with InvalidPropertyValue.
    void SetInterval(int32_t milliseconds);
    void SetEnabled(bool enabled) override;
    // Ticks only when enabled with an interval above 0.
    bool Running() const { return Enabled() && interval_ > 0; }
    // How every backend names the timer to its system and back: its place
    // in the form's design plus one. Unique within the form's window, and
    // never 0, which Windows does not take as a timer's number.
    int32_t Id() const { return Ordinal() + 1; }

    std::function<void()> onTick;

private:
    int32_t interval_ = 0;
};

class TextBox : public Control {
public:
    using Control::Control;
    void Reset() override;

    std::string Text() const;
    void SetText(std::string text);
    Color BackColor() const { return backColor_; }
    void SetBackColor(Color color);
    // False while the box shows the platform's own window colour.
    bool HasBackColor() const { return hasBackColor_; }
    // The text the form keeps while no native control holds it.
    const std::string& StoredText() const { return text_; }

private:
    std::string text_;
    Color backColor_ = 0;
    bool hasBackColor_ = false;
};

// An option button; the option buttons of one container form a group in
// which selecting one deselects the others.
class OptionButton : public Control {
public:
    using Control::Control;
    void Reset() override;

    bool Value() const { return value_; }
    void SetValue(bool selected);

private:
    bool value_ = false;
};

class CommandButton : public Control {
public:
    using Control::Control;
};

class Label : public Control {
public:
    using Control::Control;
};

class Frame : public Control {
public:
    using Control::Control;
};

// The up-down arrows: they live entirely in the native layer, by their design.
class UpDown : public Control {
public:
    using Control::Control;
};

// The colour chooser. Its colour starts at 0 (black) and is kept from one
// opening to the next; a cancelled chooser leaves it as it was.
class ColorDialog : public Control {
public:
    using Control::Control;
    void Reset() override;

    void ShowColor();
    Color ColorValue() const { return color_; }

private:
    Color color_ = 0;
};

}  // namespace velk::forms
