#include "ui/SysMsgMgr.h"

void SysMsgMgr::AddMsg(const Tolvenmark::VChatMsg&) { Unbuilt("SysMsgMgr::AddMsg"); }

void SysMsgMgr::AddMsg(const Tolvenmark::RecordList<Tolvenmark::VChatUserNoticeMsg>&) { Unbuilt("SysMsgMgr::AddMsg"); }
