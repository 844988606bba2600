-- Installs what the module needs on a suite database on SQL Server 2017 or later: the indexes the functions
-- read through (where missing), the sub-department procedure and, in the schema hqreports, one inline table
-- function per report-side source. Run it from this folder (sqlcmd reads the ":r" files relative to the
-- folder it is started in), as a login that may create schemas and functions and index the suite's tables:
--   sqlcmd -S SERVER -d DATABASE -i install.sql
-- Running it again replaces every function and procedure with the current text and adds only the indexes
-- still missing. The module's login then needs
--   GRANT SELECT ON SCHEMA::hqreports TO <login>;  GRANT EXECUTE ON dbo.spGetAllSubDepartments TO <login>;
-- and no right on the tables themselves (dbo owns the schema, so the functions read the tables as dbo).
IF SCHEMA_ID('hqreports') IS NULL EXEC('CREATE SCHEMA hqreports AUTHORIZATION dbo');
GO
:r indexes.sql
:r spGetAllSubDepartments.sql
:r procedures/spCompanyBinCard.sql
:r procedures/spGodownBinCard.sql
:r procedures/spGodownExpiryWiseStock.sql
:r procedures/spGodownLocationStock.sql
:r procedures/spGodownPriceList.sql
:r procedures/spInventoryAgeAnalysis.sql
:r procedures/spInventoryForecast.sql
:r procedures/spInventoryForecastAdvanced.sql
:r procedures/spInventoryValuation.sql
:r procedures/spInventoryValueAsOnDate.sql
:r procedures/spItemPriceList.sql
:r procedures/spPurchaseandSalesItemwise.sql
:r procedures/spReorderLevelForecasting.sql
:r procedures/spShopBinCard.sql
:r procedures/spShopExpiryWiseStock.sql
:r procedures/spShopLocationStock.sql
:r procedures/spStockBalancingCompanyWise.sql
:r procedures/spStockBalancingGodownWise.sql
:r procedures/spStockBalancingShopWise.sql
:r procedures/spTotalItemFlow.sql
:r procedures/spcompstockout.sql
:r procedures/sptotalinventory.sql
