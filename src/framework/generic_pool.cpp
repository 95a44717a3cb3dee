/*
 * Logs the pool templates' two bookkeeping errors and names a pooled type; both reports only log
 * and return, leaving the caller to go on or refuse.
 */
#include "framework/generic_pool.h"

#include "base/debug.h"
#include "base/type_name.h"

namespace detail {

void ReportLentWhileFree(const std::string& instance) {
  Debug::LogE("对象池异常：此对象既在出池列表" + instance, "GetInstance");
}

void ReportDoubleReturn(const std::string& instance) {
  Debug::LogE("非常非常非常致命的错误 ：池子里的东西进行了二次回收,找程序！！！" + instance, "RecycleInstance");
}

std::string DescribePooled(const std::type_info& type) { return TypeName(type); }

}  // namespace detail
