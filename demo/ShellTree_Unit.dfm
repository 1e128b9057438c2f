object Form1: TForm1
  Left = 320
  Top = 227
  Width = 711
  Height = 528
  Caption = 'Form1'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  object DirectoryLabel: TPanel
    Left = 0
    Top = 0
    Width = 703
    Height = 25
    Align = alTop
    Alignment = taLeftJustify
    BevelOuter = bvNone
    TabOrder = 1
  end
  object TPanel
    Left = 317
    Top = 25
    Width = 386
    Height = 478
    Align = alRight
    BevelOuter = bvNone
    TabOrder = 0
    object Label1: TLabel
      Left = 24
      Top = 0
      Width = 76
      Height = 13
      Caption = 'Selected Path : '
    end
    object Directory: TEdit
      Left = 24
      Top = 16
      Width = 305
      Height = 21
      TabOrder = 0
      Text = 'Directory'
      OnKeyPress = DirectoryKeyPress
    end
    object GroupBox1: TGroupBox
      Left = 8
      Top = 56
      Width = 369
      Height = 89
      Caption = 'Individual Rootdirectory'
      TabOrder = 1
      object RootUsePidl: TCheckBox
        Left = 44
        Top = 56
        Width = 97
        Height = 17
        Caption = 'RootUsePidl'
        TabOrder = 0
        OnClick = RootUsePidlClick
      end
      object SetRootDir: TButton
        Left = 250
        Top = 52
        Width = 75
        Height = 25
        Caption = '&SetRoot Dir'
        TabOrder = 1
        OnClick = SetRootDirClick
      end
      object RootDir: TEdit
        Left = 20
        Top = 20
        Width = 329
        Height = 21
        TabOrder = 2
        Text = 'C:\'
        OnKeyPress = RootDirKeyPress
      end
    end
    object PidlRoot: TRadioGroup
      Left = 8
      Top = 152
      Width = 369
      Height = 169
      Caption = 'PidlRoot'
      Columns = 2
      ItemIndex = 2
      Items.Strings = (
        'PIDL_BITBUCKET'
        'PIDL_CONTROLS'
        'PIDL_DESKTOP'
        'PIDL_DESKTOPDIRECTORY'
        'PIDL_DRIVES'
        'PIDL_FONTS'
        'PIDL_NETHOOD'
        'PIDL_NETWORK'
        'PIDL_PERSONAL'
        'PIDL_PRINTERS'
        'PIDL_PROGRAMS'
        'PIDL_RECENT'
        'PIDL_SENDTO'
        'PIDL_STARTMENU'
        'PIDL_STARTUP '
        'PIDL_TEMPLATES'
        'PIDL_FAVORITES')
      TabOrder = 2
      OnClick = PidlRootClick
    end
    object Quit: TButton
      Left = 302
      Top = 336
      Width = 75
      Height = 25
      Caption = '&Beenden'
      TabOrder = 3
      OnClick = QuitClick
    end
    object Options: TGroupBox
      Left = 8
      Top = 336
      Width = 201
      Height = 97
      Caption = 'Options'
      TabOrder = 4
      object CB_TF_NONFOLDERS: TCheckBox
        Left = 24
        Top = 40
        Width = 113
        Height = 17
        Caption = 'TF_NONFOLDERS'
        TabOrder = 1
        OnClick = CB_TF_NONFOLDERSClick
      end
      object CB_TF_HIDDEN: TCheckBox
        Left = 24
        Top = 64
        Width = 113
        Height = 17
        Caption = 'TF_HIDDEN'
        TabOrder = 2
        OnClick = CB_TF_HIDDENClick
      end
      object CB_TF_FOLDERS: TCheckBox
        Left = 24
        Top = 16
        Width = 113
        Height = 17
        Caption = 'TF_FOLDERS'
        TabOrder = 0
        OnClick = CB_TF_FOLDERSClick
      end
    end
  end
  object ShellTree1: TShellTree
    Left = 0
    Top = 25
    Width = 317
    Height = 478
    Align = alClient
    RootUsePIDL = True
    RootPIDL = PIDL_DESKTOP
    RootDir = 'C:\'
    Options = [TF_FOLDERS]
    OnChange = ShellTree1Change
  end
end
