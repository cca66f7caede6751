<?xml version="1.0" encoding="UTF-8"?>
<!-- A client's report of the results document: each piece of equipment with its cost items, then
     the total direct cost of each area, found through a key: the sum of the costed items of that
     area (an item left uncosted has an empty total), rounded to whole units as the report rounds. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" indent="yes"/>
  <xsl:key name="equipmentByArea" match="Equipment" use="@AreaIndex"/>
  <xsl:template match="/ProjectScenario">
    <Report project="{@ProjectName}" scenario="{@ScenarioName}">
      <xsl:for-each select="Equipments/Equipment">
        <Equipment name="{@Name}" model="{@Model}" total="{CostData/@Total}">
          <xsl:for-each select="CostData/CostDataItem">
            <Item category="{@Name}" material="{@Material}" manpower="{@Manpower}" hours="{@Manhour}"/>
          </xsl:for-each>
        </Equipment>
      </xsl:for-each>
      <xsl:for-each select="Areas/Area">
        <Area name="{@_vl_Name}" total="{round(sum(key('equipmentByArea', @Index)/CostData/@Total[number(.) = number(.)]))}"/>
      </xsl:for-each>
    </Report>
  </xsl:template>
</xsl:stylesheet>
