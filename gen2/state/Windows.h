#pragma once

namespace torvex2 {

class MDItbl;
class TitleBar;
class PortInp;
class HMon;
class CommComm;
class IOMon;
class Alarm;
class Prm_Writ;
class Tbl_Writ;
class Mon2;
class Version;
class PassWord;
class frm_LogoCustmize;

// The windows of the program, for the parts that write into other windows' controls. All are
// created at start-up and live until the program ends.
struct Windows {
    MDItbl* mdi = nullptr;
    TitleBar* titleBar = nullptr;
    PortInp* portInp = nullptr;
    HMon* hmon = nullptr;
    CommComm* commComm = nullptr;
    IOMon* ioMon = nullptr;
    Alarm* alarm = nullptr;
    Prm_Writ* prmWrit = nullptr;
    Tbl_Writ* tblWrit = nullptr;
    Mon2* mon2 = nullptr;
    Version* version = nullptr;
    PassWord* passWord = nullptr;             // created on first use
    frm_LogoCustmize* logoCustmize = nullptr; // the branding editor
};

} // namespace torvex2
