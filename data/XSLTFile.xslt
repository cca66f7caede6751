<?xml version="1.0" encoding="UTF-8"?>
<!-- Turns a P&ID export (data/pid/README.md, "The export file") into the load file: one element
     per row of the P&ID tables, named after its table, one attribute per column. Rows come table
     by table in the export's document order. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>

  <xsl:template match="/">
    <PidTables>
      <xsl:for-each select="/PIDExport/Equipment">
        <PIDEquipment SPPIDEquipmentUID="{@UID}" ItemTag="{@Tag}" Description="{@Description}"
                      EquipmentClass="{@Class}"/>
      </xsl:for-each>
      <xsl:for-each select="/PIDExport/PipingLine">
        <PIDLine LineUID="{@UID}" LineTag="{@Tag}" Description="{@Description}" SPPIDEquipmentUID="{@Equipment}"
                 NominalDiameter="{@NominalDiameter}" PipeLength="{@Length}" PipingSpec="{@Spec}"
                 InsulationThickness="{@Insulation}"/>
      </xsl:for-each>
      <xsl:for-each select="/PIDExport/PipingLine/Connector">
        <PIDPipingConnector PIDPipingConnectorUID="{@UID}" LineUID="{../@UID}" EndConnectionUID="{@EndUID}"
                            EndConnectionType="{@EndType}" EqUID="{@Equipment}"/>
      </xsl:for-each>
      <xsl:for-each select="/PIDExport/PipingLine/ValveFitting">
        <PIDValveFitting ValveFittingUID="{@UID}" LineUID="{../@UID}" ValveFittingType="{@Type}"/>
      </xsl:for-each>
      <xsl:for-each select="/PIDExport/Loop">
        <PIDInstrumentLoop LoopUID="{@UID}" LoopIdentifier="{@Identifier}" LoopSequenceNo="{@Sequence}"/>
      </xsl:for-each>
      <xsl:for-each select="/PIDExport/Loop/Instrument">
        <PIDInstrument IUID="{@UID}" LoopUID="{../@UID}" MeasuredVariable="{@Variable}"
                       InstrFuncModifier="{@Modifier}" PIDPipingConnectorUID="{@Connector}" LineUID="{@Line}"/>
      </xsl:for-each>
    </PidTables>
  </xsl:template>
</xsl:stylesheet>
