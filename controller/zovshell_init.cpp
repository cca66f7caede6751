// The controller record's initialisation and termination: install folders, engine libraries,
// login, the reference lists of "tqn_ref", the install-setting flags and the edition flags.
#include "controller/zovshell.h"
#include "controller/projectops.h"
#include "controller/installsettings.h"
#include "controller/openprojectstate.h"
#include "controller/signin.h"

#include "controller/sysutil.h"
#include "imports/base_object/genericobject.h"
#include "imports/drawing_generation/dwggen.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/projectmodel.h"
#include "imports/project_model_editor/vlapiui_init.h"
#include "imports/project_security/passwordhash.h"
#include "imports/project_security/pwdsec.h"
#include "imports/property/libprop.h"
#include "imports/property_page/grinit.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "imports/units/units.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "project/useradmin.h"

#include <initializer_list>
#include <utility>

namespace {

// Brings the controller to a usable state and takes it down again. Initialize works as a chain of
// gates: product name, install folders, engine library, login and reference lists must succeed in
// that order, and the first failure returns 0, while a units failure is only reported. Everything
// read lands in the shell's shared install, open-project and sign-in records, where later code
// finds it. Terminate releases the libraries, buffers and lists once the project has been saved
// and unloaded. The edition part turns a product code into flags and a text of 0s and 1s, and
// answers questions from those flags.
constexpr int kTextSize = 256;
// Counts calls of the login dialog, the first included, not repeats after it.
constexpr int kLoginTries = 3;

// Engine work files left in the current folder by an earlier run.
constexpr const char* kEngineWorkFiles[] = {"TQN10000", "TQN10000.TMP", "TQN10111"};

// Runs at both start and termination. The names are relative, so the files go from whatever folder
// is current at the call, and a file that is not there is simply passed over.
void DeleteEngineWorkFiles()
{
    for (const char* file : kEngineWorkFiles)
        DeleteFile(file);
}

void ShowError(const CString& text)
{
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONERROR);
}

// A text split at its line feeds into a string list (empty lines are kept out).
void FillFromLines(CStrList& list, const CString& text)
{
    // Emptying first lets a list be filled again without keeping entries of the earlier text.
    list.RemoveAll();
    const std::string& all = text.str();
    std::size_t start = 0;
    // The test allows start to equal the size, which happens after a closing line feed: for "A\n"
    // the second round starts at 2, finds no line feed, takes an empty line and stops. For
    // "A\n\nB" the starts are 0, 2 and 3, and the list receives A and B.
    while (start <= all.size()) {
        const std::size_t end = all.find('\n', start);
        const std::string line = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty())
            list.AddTail(CString(line));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

// Which editions each product code includes: the product's own edition. The editions of the
// Plexo and Zov codes include further editions by the rule of SetEditionFlags.
struct ProductEditions
{
    // Compared without regard to case, both as a product code and as a name handed to
    // GetProductModuleFlag.
    const char* productCode;
    Edition edition;
};
// Read in two directions: SetEditionFlags goes from code to edition, GetProductModuleFlag looks up
// the code of an edition. A new product needs a row here as well as a case in SetEditionFlags and
// in IsEdition.
constexpr ProductEditions kProductEditions[] = {
    {"Plexo", Edition::Plexo}, {"Zov", Edition::Zov},         {"RXT", Edition::RXT},
    {"TQN", Edition::TQN},     {"Tessary", Edition::Tessary}, {"Brindle", Edition::Brindle},
};

} // namespace

int ZovShell::Initialize()
{
    char productName[kTextSize] = {};
    if (!VlRegGetProductName(productName, kTextSize)) {
        CString text;
        text.Format("Error initializing  %s %s", "Tarvo", productName);
        ShowError(text);
        return 0;
    }

    CString systemCacheDir;
    CString refDir;
    ProjectOps::ReadInstallFolders(*this, systemCacheDir, refDir);
    DeleteEngineWorkFiles();

    // The pointer refers to the block inside the same record, so it owns nothing; the next line
    // resets the block's contents without moving it.
    m_openProject->projectInfo = &m_openProject->projectInfoBlock;
    m_openProject->projectInfoBlock = ProjectFileInfo{};

    // The result of ReadInstallFolders is not used; the same condition is tested here so that the
    // message can name the product. The paths built below all start from these folders, so they
    // must come after this test.
    if (m_install->sourceDir.IsEmpty() || m_install->workingDir.IsEmpty()) {
        CString text;
        text.Format("%s has not been set up properly. Please reinstall the system.", productName);
        ShowError(text);
        return 0;
    }

    m_install->settingsFile = CString(platform::PathJoin(m_install->sourceDir, "ZOV.INI"));
    sysutil_seed_system_cache();
    sysutil_seed_user_libraries();

    // The reporting assistant's file ships in the source folder; users get a copy beside the
    // investment sheets once.
    const std::string assistant = platform::PathJoin(m_install->sourceDir, "RepAsst.TRA");
    // An existing copy is left alone, so changes a user made to it survive. The result of the
    // copying is not looked at: a start does not fail for want of this file.
    const std::string assistantCopy = platform::PathJoin(refDir, "RepAsst.TRA");
    if (!refDir.IsEmpty() && platform::FileExists(assistant) && !platform::FileExists(assistantCopy))
        CopyFile(assistant.c_str(), assistantCopy.c_str(), TRUE);

    m_install->costDir = CString(platform::PathJoin(m_install->sourceDir, "cost"));
    m_install->propertyFile = CString(platform::PathJoin(systemCacheDir, "pxprop"));

    if (!vlInitialize(productName))
        return 0;
    // Unlike the steps around it, a failure here is shown but does not end the start.
    if (!units_initialize(m_install->propertyFile.c_str()))
        ShowError("Unable to Initialize Units");
    GRInit(vlInitializeUI());
    DwgInit(m_userInstance);
    lib_prop_init_set_pxprop_file_name(m_install->propertyFile.c_str());

    // Login comes before the reference lists, so a refused user ends the start without them being
    // read.
    if (!ProjectOps::RunLogin(*this))
        return 0;
    if (!ProjectOps::LoadReferenceLists(*this))
        return 0;

    // Each slot gets an empty list of its own, so later code finds a list and not a null pointer;
    // Terminate resets the slots.
    for (auto& list : m_install->utilityLists)
        list = std::make_unique<CStrList>();
    sysutil_read_custom_flag(m_install->customFlag);
    m_openProject->cardBuffer.assign(kCardBufferSize, '\0');
    m_openProject->cardBuffer2.assign(kCardBufferSize, '\0');
    sysutil_check_fresh_install();
    ProjectOps::ReadInstallSettingFlags(*this);
    return 1;
}

// Returns 1 only when both the source and the working folder are set. The cache and reference
// folders may come back empty without affecting the result.
int ZovShell::ProjectOps::ReadInstallFolders(ZovShell& shell, CString& systemCacheDir, CString& refDir)
{
    shell.m_install->workingDir = CString(vlreg::InstallFolder("WorkingDir"));
    shell.m_install->sourceDir = CString(vlreg::InstallFolder("SourceDir"));
    systemCacheDir = CString(vlreg::InstallFolder("SystemCacheDir"));
    refDir = CString(vlreg::InstallFolder("VLSRefDir"));
    return !shell.m_install->sourceDir.IsEmpty() && !shell.m_install->workingDir.IsEmpty();
}

int ZovShell::ProjectOps::RunLogin(ZovShell& shell)
{
    char login[kTextSize] = {};
    // Login is required only when the setting can be read and says "on" in any case; a missing
    // setting or any other text means no login.
    const bool loginOn = VlRegGetUserInfo("Settings", "Login", login, kTextSize) && CString(login).CompareNoCase("on") == 0;
    CString user;
    CString password;
    CString installation;
    if (loginOn) {
        int answer = 0;
        // An answer of 1 is success and 0 ends the attempts at once; any other answer asks again.
        // Answers of 2, 2 and 1 sign the user in on the third try, while 2 three times leaves the
        // loop with 2 and fails the test below.
        for (int attempt = 0; attempt < kLoginTries; ++attempt) {
            answer = admin_login(user, password, installation);
            if (answer == 1 || answer == 0)
                break;
        }
        if (answer != 1)
            return 0;
    }
    // The password was checked against its hash; nothing keeps it.
    pwd_wipe(password);
    // Runs with login off too: user and installation are then still empty and the last argument is
    // 0.
    pwd_set_vars(user.c_str(), "", installation.c_str(), loginOn ? 1 : 0);
    // The security commands work only for a signed-in user.
    shell.m_signIn->loginFlag = loginOn ? 1 : 0;
    return 1;
}

int ZovShell::ProjectOps::LoadReferenceLists(ZovShell& shell)
{
    const std::string reference = platform::PathJoin(shell.m_install->sourceDir, "tqn_ref");
    CString text;
    // A failure here is only reported; whether the start can go on is decided by the loads below.
    if (!_vl_ld_31(reference.c_str())) {
        text.Format("An error occurred in processing an object file IFS6-%d", 0);
        ShowError(text);
    }

    CStrList* names = nullptr;
    CStrList* values = nullptr;
    const bool crossReference = lo_load_list2_all(reference.c_str(), "Cross Reference", &names, &values);
    shell.m_install->crossReferenceNames.reset(names);
    shell.m_install->crossReferenceValues.reset(values);
    // Cleared because the first two lists now belong to the install record. If the next load left
    // the pointers untouched, the same lists would otherwise get a second owner and be deleted
    // twice.
    names = values = nullptr;
    const bool inputFormats = lo_load_list2_all(reference.c_str(), "Input File Format", &names, &values);
    shell.m_install->inputFormatNames.reset(names);
    shell.m_install->inputFormatValues.reset(values);
    shell.m_install->outputFormats.reset(lo_load_list2(reference.c_str(), "Output File Format"));
    // Tested after all three loads, so one message covers any of them. Each way out of this method
    // first calls _vl_ld_33 for the reference file.
    if (!crossReference || !inputFormats || !shell.m_install->outputFormats) {
        _vl_ld_33(reference.c_str());
        ShowError(" An error occurred in processing file specifications.");
        return 0;
    }

    const CvlGenericObject specialModels(shell.m_userInstance, reference.c_str(), "Special Models");
    if (!specialModels.IsValid()) {
        _vl_ld_33(reference.c_str());
        ShowError("List of special models(Towers/Flash) could not be loaded. Please check installation.");
        return 0;
    }
    CString models;
    specialModels.GetValue("TOWERS", models);
    FillFromLines(shell.m_install->towerModels, models);
    specialModels.GetValue("FLASH", models);
    FillFromLines(shell.m_install->flashModels, models);
    if (!_vl_ld_33(reference.c_str())) {
        text.Format("An error occurred in processing an object file IFS7-%d", 0);
        ShowError(text);
    }
    return 1;
}

void ZovShell::ProjectOps::ReadInstallSettingFlags(ZovShell& shell)
{
    // Each flag keeps its default unless the setting reads the one text that changes it.
    struct Setting
    {
        const char* name;
        const char* changingText;
        int* flag;
        int changedValue;
    };
    // Each row names the only text that has an effect: "PFD VELMAR Mode" reading "off" sets its
    // flag to 0, while "On" or anything else leaves it as it was.
    const Setting settings[] = {
        {"Use VLEdit32 for CC", "Off", &shell.m_install->editCapitalCostsInEditor, 0},
        {"Use VLEdit32 for IRP", "On", &shell.m_install->editItemReportsInEditor, 1},
        {"PFD VELMAR Mode", "Off", &shell.m_install->pfdProductMode, 0},
        {"View Spreadsheets in Excel", "On", &shell.m_install->showSpreadsheetsInExcel, 1},
        {"Report Additional Process Data", "Off", &shell.m_install->reportAdditionalProcessData, 0},
    };
    for (const Setting& setting : settings) {
        // A fresh zeroed buffer for each setting keeps one setting's text from being seen under
        // the next.
        char value[kTextSize] = {};
        if (VlRegGetInstallSetting(setting.name, value, kTextSize) && CString(value).CompareNoCase(setting.changingText) == 0)
            *setting.flag = setting.changedValue;
    }
}

void ZovShell::ProjectOps::ReleaseReferenceLists(ZovShell& shell)
{
    shell.m_install->crossReferenceNames.reset();
    shell.m_install->crossReferenceValues.reset();
    shell.m_install->inputFormatNames.reset();
    shell.m_install->inputFormatValues.reset();
    shell.m_install->outputFormats.reset();
}

int ZovShell::ProjectOps::Terminate(ZovShell& shell)
{
    // Comes first because a 0 here cancels the termination: the libraries and lists are still in
    // place and the program can carry on.
    if (!ProjectOps::SaveAndUnloadProject(shell))
        return 0;
    DwgTerm();
    units_terminate();
    vlTerminate();
    vlTerminateUI();
    shell.m_openProject->cardBuffer.clear();
    // Clearing alone keeps the vector's capacity; this asks for the memory to be given back.
    shell.m_openProject->cardBuffer.shrink_to_fit();
    shell.m_openProject->cardBuffer2.clear();
    shell.m_openProject->cardBuffer2.shrink_to_fit();
    ProjectOps::ReleaseReferenceLists(shell);
    for (auto& list : shell.m_install->utilityLists)
        list.reset();
    DeleteEngineWorkFiles();
    return 1;
}

void ZovShell::ProjectOps::SetEditionFlags(ZovShell& shell, const CString& productCode)
{
    // All flags are cleared first, so a second call leaves nothing of the earlier product. A code
    // not in the table ends with no edition set and a text of 0s only.
    shell.m_signIn->zov = shell.m_signIn->rxt = shell.m_signIn->brindle = shell.m_signIn->plexo = shell.m_signIn->tessary = shell.m_signIn->tqn = 0;
    shell.m_signIn->editionCode.fill('0');
    shell.m_signIn->editionCode[kEditionCodeLength] = '\0';

    for (const ProductEditions& product : kProductEditions) {
        if (productCode.CompareNoCase(product.productCode) != 0)
            continue;
        switch (product.edition) {
        case Edition::Plexo:
            // The widest product: Plexo also sets Tessary and Zov, Zov below also sets Tessary,
            // and the others set only their own flag.
            shell.m_signIn->plexo = shell.m_signIn->tessary = shell.m_signIn->zov = 1;
            break;
        case Edition::Zov:
            shell.m_signIn->zov = shell.m_signIn->tessary = 1;
            break;
        case Edition::RXT:
            shell.m_signIn->rxt = 1;
            break;
        case Edition::Brindle:
            shell.m_signIn->brindle = 1;
            break;
        case Edition::TQN:
            shell.m_signIn->tqn = 1;
            break;
        case Edition::Tessary:
            shell.m_signIn->tessary = 1;
            break;
        }
    }

    // The pairs copy the flag values, so they must be built after the switch. For the Zov code,
    // the positions of Zov and Tessary become '1' and the rest stay '0'.
    const std::pair<int, Edition> flags[] = {{shell.m_signIn->zov, Edition::Zov},         {shell.m_signIn->rxt, Edition::RXT},
                                             {shell.m_signIn->plexo, Edition::Plexo},     {shell.m_signIn->tessary, Edition::Tessary},
                                             {shell.m_signIn->tqn, Edition::TQN},         {shell.m_signIn->brindle, Edition::Brindle}};
    for (const auto& [set, edition] : flags)
        if (set)
            shell.m_signIn->editionCode[static_cast<std::size_t>(edition)] = '1';
}

int ZovShell::IsEdition(Edition edition) const
{
    // Tells whether the edition is included, not which product is installed: under the Plexo code,
    // asking for Zov gives 1.
    switch (edition) {
    case Edition::Zov:
        return m_signIn->zov;
    case Edition::RXT:
        return m_signIn->rxt;
    case Edition::Brindle:
        return m_signIn->brindle;
    case Edition::TQN:
        return m_signIn->tqn;
    case Edition::Tessary:
        return m_signIn->tessary;
    case Edition::Plexo:
        return m_signIn->plexo;
    }
    return 0;
}

// The edition flag the product name stands for (Zov, RXT, Brindle, Tessary, Plexo; any
// case); 0 for any other name.
int ZovShell::GetProductModuleFlag(const char* productName) const
{
    // A null name becomes an empty one, which matches no product code and so gives 0.
    const CString name(productName ? productName : "");
    // TQN is not reachable by name: the command-line hand-over never tests for it.
    for (Edition edition : {Edition::Zov, Edition::RXT, Edition::Brindle, Edition::Tessary, Edition::Plexo})
        for (const ProductEditions& product : kProductEditions)
            if (product.edition == edition && name.CompareNoCase(product.productCode) == 0)
                return IsEdition(edition);
    return 0;
}
