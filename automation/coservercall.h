// The span of one automation call. A box or dialog that would open over a hidden main window
// during it has nobody to answer it, and the client would wait past its time-out: it is answered
// with its default instead, and the answer is noted for the run's messages. While the main window
// is shown, boxes and dialogs are the user's and the call waits for them.
#pragma once

#include "platform/dialogservice.h"
#include "platform/dispatch.h"

#include <functional>

#include <memory>
#include <string>
#include <vector>

class CoServerCallScope
{
public:
    CoServerCallScope();
    ~CoServerCallScope();
    CoServerCallScope(const CoServerCallScope&) = delete;
    CoServerCallScope& operator=(const CoServerCallScope&) = delete;

private:
    class UnseenResponder;
    std::unique_ptr<UnseenResponder> m_responder;
    std::unique_ptr<platform::ScopedDialogResponder> m_installed;
};

// The base of the server's objects: every member call, through Invoke or early-bound, runs
// within a call scope.
class CCoServerObject : public CDispatchObject
{
public:
    HRESULT Invoke(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                   UINT* argumentError) override;

protected:
    using CDispatchObject::CDispatchObject;
    // An early-bound member, with its failures reported for the interface.
    static HRESULT CallInScope(const IID& errorInterface, const std::function<void()>& body);
};

// The notes of the boxes and dialogs answered unseen since the last take, one message a line in
// the form of the run's messages ("Warn: ..."); the list is emptied.
std::vector<std::string> CoServerTakeUnseenAnswers();
