// Temporary list reader: a list-pair file of any bytes is read as the companion program reads it
// (header, then a length and the text of each name and value into fixed buffers) without a crash.
#include "palettes/tmpf.h"
#include "platform/dialogservice.h"
#include "platform/msgbox.h"
#include "fuzz/fuzz_input.h"

#include <cstdint>
#include <string>

namespace {

// Every error box is answered at once.
class SilentResponder : public platform::DialogResponder
{
public:
    int AnswerMessageBox(const platform::MessageBoxRequest& request) override { return request.DefaultResult(); }
    INT_PTR AnswerModal(const platform::ModalRequest&, const std::function<INT_PTR()>&) override { return IDCANCEL; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SilentResponder responder;
    static platform::ScopedDialogResponder answering(responder);
    const fuzz::InputFile input(data, size);
    TmpFile* file = tmpf_open(input.Path().c_str());
    if (!file)
        return 0;
    char buffer[512];
    if (tmpf_read_header(file)) {
        for (unsigned pair = 0; pair < tmpf_header_count(); ++pair) {
            bool whole = true;
            for (int part = 0; part < 2 && whole; ++part)
                whole = tmpf_read_size(file) && tmpf_read_bytes(file, buffer, sizeof buffer);
            if (!whole)
                break;
        }
        tmpf_check_marker(file);
    }
    tmpf_close(file);
    return 0;
}
