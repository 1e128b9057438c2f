object MainForm: TMainForm
  Left = 200
  Top = 120
  Width = 420
  Height = 520
  Caption = 'My Computer'
  object PathPanel: TPanel
    Left = 0
    Top = 0
    Width = 412
    Height = 25
    Align = alTop
    Alignment = taLeftJustify
    BevelOuter = bvNone
    TabOrder = 1
  end
  object Tree: TShellTree
    Left = 0
    Top = 25
    Width = 412
    Height = 470
    Align = alClient
    RootPIDL = PIDL_DRIVES
    TabOrder = 0
    OnChange = TreeChange
  end
end
