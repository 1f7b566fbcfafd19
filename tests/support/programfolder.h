#pragma once
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <memory>

#include "core/datamodule.h"

// A temporary program folder for one test: the program folder points into it and a data
// module is connected to a fresh database file data/jxc.mdb in it.
class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  QString programDir() const;
  TF_DataModule& dataModule() { return *dataModule_; }

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<TF_DataModule> dataModule_;
};
