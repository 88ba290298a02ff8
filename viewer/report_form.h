#pragma once

#include <string>

namespace qta {

// The lab's settings for test reports, kept once per PC: who issues the reports, how their
// numbers are made and whether reports take the test-report form at all.
struct LabSettings {
  std::string lab_name;
  std::string address;
  std::string telephone;
  std::string logo_path;  // a PNG or JPEG picture for the page header; empty: none
  // The report number: {yyyy} {yy} {MM} {dd} of the day of issue, {pc} the PC's code and the
  // sequence {seq} or {seq:N} (N digits at least), as in "VSR-{yyyy}{MM}-{seq:4}".
  std::string number_pattern = "VSR-{yyyy}{MM}-{seq:4}";
  std::string pc_code;       // this PC's code in the numbers ({pc}); empty: none set
  std::string counter_path;  // the file that keeps the last sequence used; empty: none known
  bool test_report_form = false;
};

// What one test report says about the job that the record does not know, as the operator
// filled it in (the workpiece's name and the test date are offered from the record, the
// conclusion from the evaluation when the report carries it).
struct ReportFields {
  std::string customer;          // 委托单位
  std::string customer_address;  // 委托单位地址
  std::string customer_contact;  // 联系人及电话
  std::string workpiece_name;    // 工件名称
  std::string workpiece_number;  // 工件编号
  std::string material;          // 材质
  std::string weight;            // 重量, with its unit
  std::string sample_condition;  // 样品状态: the workpiece's condition on receipt
  std::string equipment;         // 设备型号及编号
  std::string location;          // 检测地点
  std::string test_date;         // 检测日期
  std::string inspector;         // 检测人员
  std::string conclusion;        // 检测结论, the lab's own; lines are paragraphs
};

// The test-report form of the reports to come: the lab's settings, the report's fields and the
// lab's logo as PNG bytes (empty: none); and the number the report written last took, which the
// next report keeps where it is that report again in another format (the PDF offered where no
// program opened the .docx). The "= {}" let aggregate initialisers leave them out.
struct ReportForm {
  LabSettings lab;
  ReportFields fields;
  std::string logo_png;
  std::string number = {};
  bool number_kept = false;
};

}  // namespace qta
