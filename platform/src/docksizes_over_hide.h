// A frame that is hidden while another program runs keeps the sizes of its docked bars for when
// it is shown again.
#pragma once

class QMainWindow;

namespace platform {

// Window managers that map a maximized frame again pass it through its normal size before they
// maximize it once more; the bars shrink and grow back in other proportions, the first bar of a
// column losing most. The frame remembers its bars' sizes when it is hidden and gives them back
// once it has the size it had then.
void KeepDockSizesOverHide(QMainWindow& frame);

} // namespace platform
