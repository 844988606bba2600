#pragma once
// The suite's window colouring. The colours themselves belong to the desktop front end (one palette for the
// whole suite); the front end installs the painter, and until then colouring a window changes nothing
// visible (a headless session has nothing to colour).
#include <functional>
#include <vector>

namespace hq::forms {
class Form;
}

namespace hq::components {

class clsSkin {
  public:
    void Applyformcolor(forms::Form& form);

    using Painter = std::function<void(forms::Form&)>;
    static void setPainter(Painter painter);
    // Windows coloured in this process, for the front end that binds them later.
    static bool isColoured(const forms::Form& form);
};

}  // namespace hq::components
